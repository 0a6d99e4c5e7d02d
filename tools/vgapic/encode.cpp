/*
 * Turns a Picture into the bytes of the PCX, CEL, SPR, PAL and PIC formats and puts finished files
 * on disk. The encoders work in memory and check nothing, so the matching limit function has to be
 * asked first. Writing has two phases: the bytes of every output go to temporary files, and only
 * then are these renamed over the targets.
 */
#include "encode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vgapic {
namespace {

// Low byte first: 320 is written as 40h 01h. The buffer must already reach past at + 1.
void put16(Bytes &b, std::size_t at, int v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void append_palette_6bit(Bytes &b, const Picture &pic) {
  for (std::uint8_t c : pic.rgb) b.push_back(to_6bit(c));
}

void append_pixels(Bytes &b, const Picture &pic) {
  b.insert(b.end(), pic.pixels.begin(), pic.pixels.end());
}

// Runs never cross a line; a byte of C0h or more always goes as a run, even alone.
void append_rle_line(Bytes &b, const std::uint8_t *line, int n) {
  // The bytes 5 5 5 200 become C3 05 C1 C8. A lone 200 (C8h) needs the count C1h before it, or a
  // reader would take it for a count itself. A run stops at 63, the most that the low 6 bits hold.
  for (int i = 0; i < n;) {
    int run = 1;
    while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) b.push_back(static_cast<std::uint8_t>(0xC0 | run));
    b.push_back(line[i]);
    i += run;
  }
}

}  // namespace

Bytes encode_pcx(const Picture &pic) {
  // Rounds odd widths up to even: 319 gives 320.
  const int per_line = pic.width + (pic.width & 1);
  Bytes b(128, 0);
  b[0] = 10;  // maker: ZSoft
  b[1] = 5;   // version 3.0, the one with a 256-colour palette
  b[2] = 1;   // run-length encoded
  b[3] = 8;   // bits per pixel
  // The header holds the last column and row, not the size: a width of 320 is stored as 319.
  put16(b, 8, pic.width - 1);
  put16(b, 10, pic.height - 1);
  put16(b, 12, 72);
  put16(b, 14, 72);
  b[65] = 1;  // one plane
  put16(b, 66, per_line);
  put16(b, 68, 1);  // colour palette
  // With an odd width the last byte is never assigned below and stays 0 as padding.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(per_line), 0);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) line[x] = pic.at(x, y);
    append_rle_line(b, line.data(), per_line);
  }
  b.push_back(0x0C);
  b.insert(b.end(), pic.rgb.begin(), pic.rgb.end());
  return b;
}

Bytes encode_cel(const Picture &pic) {
  Bytes b(32, 0);
  put16(b, 0, 0x9119);
  put16(b, 2, pic.width);
  put16(b, 4, pic.height);
  b[10] = 8;  // bits per pixel
  const std::uint32_t size = static_cast<std::uint32_t>(pic.pixels.size());
  // Low byte first: 64000 pixels (FA00h) give 00 FA 00 00.
  for (int k = 0; k < 4; ++k) b[12 + k] = static_cast<std::uint8_t>(size >> (8 * k));
  append_palette_6bit(b, pic);
  append_pixels(b, pic);
  return b;
}

Bytes encode_spr(const Picture &pic, int x0, int width) {
  Bytes b{static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(pic.height)};
  for (int y = 0; y < pic.height; ++y)
    for (int x = x0; x < x0 + width; ++x) b.push_back(pic.at(x, y));
  return b;
}

Bytes encode_pal(const Picture &pic) {
  Bytes b;
  append_palette_6bit(b, pic);
  return b;
}

Bytes encode_pic(const Picture &pic) {
  Bytes b = encode_pal(pic);
  append_pixels(b, pic);
  return b;
}

std::string pcx_limit(const Picture &pic) {
  if (pic.width <= 320 && pic.height <= 200) return {};
  return "the toolkit loads PCX pictures of at most 320 x 200 pixels";
}

std::string cel_limit(const Picture &pic) {
  if (pic.pixels.size() <= 65531) return {};
  return "a CEL picture of the toolkit holds at most 65531 pixels (width x height)";
}

std::string spr_limit(const Picture &pic, int frames) {
  // The frame count must not be 0 here. A width of 640 in 4 frames gives 160 each, while 641 is
  // refused.
  if (pic.width % frames) return "the picture's width does not divide into that many frames";
  // Width and height take one byte each in a frame file.
  if (pic.width / frames > 255 || pic.height > 255)
    return "a sprite frame is at most 255 x 255 pixels";
  return {};
}

std::string pic_limit(const Picture &pic) {
  if (pic.width == 320 && pic.height == 200) return {};
  return "a PIC picture is exactly 320 x 200 pixels";
}

namespace {

// The bytes in a new file beside `path` (same folder, so that the rename stays within one file
// system), with the mode the target has or a new file would get; its name, empty on failure.
std::string write_temporary(const std::string &path, const Bytes &bytes, std::string &error) {
  std::string temp = path + ".XXXXXX";
  // mkstemp replaces the X's inside temp, which from here on holds the real name.
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return {};
  }
  struct stat st;
  mode_t mode;
  // mkstemp makes the file private to its owner, so the mode has to be worked out and set
  // explicitly.
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, hence the second call to put it back. A umask of
    // 022 gives 0644.
    mode = umask(0);
    umask(mode);
    mode = 0666 & ~mode;
  }
  std::size_t done = 0;
  // One write may take only part of the bytes, and a signal may interrupt it, so the loop goes on
  // from done.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bool ok = done == bytes.size();
  if (!ok) error = errno ? std::strerror(errno) : "short write";
  // The data is forced to disk before the caller's rename makes the name point to it.
  if (ok && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) ok = false, error = std::strerror(errno);
  // The close comes first in the condition so that it happens after a failure too, without
  // replacing the earlier error.
  if (::close(fd) != 0 && ok) ok = false, error = std::strerror(errno);
  if (ok) return temp;
  ::unlink(temp.c_str());
  return {};
}

}  // namespace

bool write_files(const std::vector<Output> &outputs, std::string &failed, std::string &error) {
  std::vector<std::string> temps;
  for (const Output &o : outputs) {
    // Cleared so that a write that stops without setting errno is reported as a short write, not
    // with a stale error.
    errno = 0;
    temps.push_back(write_temporary(o.path, o.bytes, error));
    if (temps.back().empty()) {
      failed = o.path;
      // The empty name marks the failure and is no file, so it goes before the others are
      // unlinked.
      temps.pop_back();
      for (const std::string &t : temps) ::unlink(t.c_str());
      return false;
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i)
    if (std::rename(temps[i].c_str(), outputs[i].path.c_str()) != 0) {
      failed = outputs[i].path;
      error = std::strerror(errno);
      for (std::size_t j = i; j < temps.size(); ++j) ::unlink(temps[j].c_str());
      return false;
    }
  return true;
}

bool write_file(const std::string &path, const Bytes &bytes) {
  std::string failed, error;
  return write_files({{path, bytes}}, failed, error);
}

}  // namespace vgapic
