// fopen as DOS had it: backslashes separate folders, names are found whatever their case and by
// their 8.3 forms, and text mode turns CRLF into LF (reading stops at a Ctrl-Z) and LF into CRLF.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/cpu.h"

extern "C" std::FILE *__real_fopen(const char *name, const char *mode);

namespace {

std::string upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// DOS kept the first 8 characters of a name and the first 3 of its extension.
std::string truncated_83(const std::string &name) {
  const std::size_t dot = name.find('.');
  std::string base = name.substr(0, std::min<std::size_t>(dot, 8));
  if (dot == std::string::npos) return upper(base);
  return upper(base + "." + name.substr(dot + 1, 3));
}

// The short alias of a long name: the first six letters and ~1.
std::string alias_83(const std::string &name) {
  const std::size_t dot = name.rfind('.');
  std::string base, ext;
  for (std::size_t i = 0; i < std::min(dot, name.size()); ++i)
    if (name[i] != ' ' && name[i] != '.') base += name[i];
  if (dot != std::string::npos) ext = name.substr(dot + 1, 3);
  if (base.size() <= 8 && (dot == std::string::npos || name.size() - dot - 1 <= 3) &&
      name.find('.') == dot)
    return upper(name);
  return upper(base.substr(0, 6) + "~1" + (ext.empty() ? "" : "." + ext));
}

bool exists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` that DOS would have opened for `want`, or empty.
std::string match_in(const std::string &dir, const std::string &want) {
  DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  const std::string up = upper(want), short_want = truncated_83(want);
  std::string found;
  while (dirent *e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (upper(name) == up || truncated_83(name) == short_want || alias_83(name) == up) {
      found = name;
      if (upper(name) == up) break;  // an exact match beats a short form
    }
  }
  ::closedir(d);
  return found;
}

// Each folder and the name in turn, as written where it exists, else as DOS would find it. A
// name that is found nowhere stays as written (a file to create).
std::string resolve(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  if (exists(path)) return path;
  std::string done = path.starts_with("/") ? "/" : "";
  std::size_t from = done.size();
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(from, slash - from);
    const std::string dir = done.empty() ? "" : done;
    std::string next = dir + part;
    if (!part.empty() && !exists(next)) {
      const std::string found = match_in(dir, part);
      if (!found.empty()) next = dir + found;
    }
    done = slash < path.size() ? next + "/" : next;
    from = slash + 1;
  }
  return done;
}

// A file read in text mode, translated whole when it is opened.
struct TextReader {
  std::string data;
  std::size_t at = 0;
};

ssize_t text_read(void *cookie, char *buf, std::size_t size) {
  auto *t = static_cast<TextReader *>(cookie);
  const std::size_t n = std::min(size, t->data.size() - t->at);
  std::memcpy(buf, t->data.data() + t->at, n);
  t->at += n;
  return static_cast<ssize_t>(n);
}

int text_seek(void *cookie, off64_t *offset, int whence) {
  auto *t = static_cast<TextReader *>(cookie);
  const off64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off64_t>(t->at)
                                            : static_cast<off64_t>(t->data.size());
  const off64_t to = base + *offset;
  if (to < 0) return -1;
  t->at = std::min<std::size_t>(static_cast<std::size_t>(to), t->data.size());
  *offset = static_cast<off64_t>(t->at);
  return 0;
}

int text_close(void *cookie) {
  delete static_cast<TextReader *>(cookie);
  return 0;
}

std::FILE *open_text_reader(std::FILE *raw) {
  auto *t = new TextReader;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, raw)) > 0) t->data.append(buf, n);
  std::fclose(raw);
  const std::size_t end = t->data.find('\x1A');
  if (end != std::string::npos) t->data.resize(end);
  std::string out;
  out.reserve(t->data.size());
  for (std::size_t i = 0; i < t->data.size(); ++i)
    if (!(t->data[i] == '\r' && i + 1 < t->data.size() && t->data[i + 1] == '\n'))
      out += t->data[i];
  t->data = std::move(out);
  return fopencookie(t, "r", {text_read, nullptr, text_seek, text_close});
}

ssize_t text_write(void *cookie, const char *buf, std::size_t size) {
  auto *raw = static_cast<std::FILE *>(cookie);
  for (std::size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n' && std::fputc('\r', raw) == EOF) return -1;
    if (std::fputc(buf[i], raw) == EOF) return -1;
  }
  return static_cast<ssize_t>(size);
}

int text_write_close(void *cookie) {
  return std::fclose(static_cast<std::FILE *>(cookie));
}

}  // namespace

// The runtime's own code, as the PC's: interrupts wait for its end (a handler may use stdio).
extern "C" std::FILE *__wrap_fopen(const char *name, const char *mode) {
  pc::cpu::Guard guard;
  std::string m;
  for (const char *p = mode; *p; ++p)
    if (*p != 't') m += *p;
  std::FILE *raw = __real_fopen(resolve(name).c_str(), m.c_str());
  if (!raw) return nullptr;
  const bool text = m.find('b') == std::string::npos && m.find('+') == std::string::npos;
  if (!text) return raw;
  if (m[0] == 'r') return open_text_reader(raw);
  return fopencookie(raw, m.c_str(), {nullptr, text_write, nullptr, text_write_close});
}
