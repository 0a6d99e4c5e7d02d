/*
 * Writes pictures to a GIF through giflib, staying one picture behind. add() holds the newest
 * picture as pending_, because its delay is known only when a different one arrives or close()
 * ends the recording; write_pending() then stores it and keeps a copy in written_ to compare the
 * next one with. open() starts a temporary file, and close() publishes it under its real name or
 * removes it. After a failed write no more pictures are stored, and close() reports that first
 * error.
 */
#include "gif_file.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "new_file.h"
#include "pc/clock.h"

namespace host {
namespace {

// A picture of another size than the recording's, nearest pixel, as one frame of it.
IndexedPicture fit(const IndexedPicture &p, int w, int h) {
  if (p.width == w && p.height == h) return p;
  IndexedPicture out = p;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * h);
  // Multiplying before dividing spreads the pixels evenly: from 320 to 640 wide, x = 5 reads 5 *
  // 320 / 640 = 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.pixels[y * w + x] = p.pixels[(y * p.height / h) * p.width + x * p.width / w];
  return out;
}

// The rectangle where a and b differ; empty (w = 0) when they are the same.
void changed_box(const IndexedPicture &a, const IndexedPicture &b, int &x0, int &y0, int &w,
                 int &h) {
  // Both pictures must have the same size, as fit() gives every recorded one. The box starts
  // inside out, so the first differing row sets all its sides.
  int x1 = -1, y1 = -1;
  x0 = a.width;
  y0 = a.height;
  for (int y = 0; y < a.height; ++y) {
    const std::uint8_t *pa = &a.pixels[y * a.width], *pb = &b.pixels[y * a.width];
    int first = 0, last = a.width - 1;
    while (first < a.width && pa[first] == pb[first]) ++first;
    // Past this test the row has a difference, so the backward scan stops at `first` at the
    // latest.
    if (first == a.width) continue;
    while (pa[last] == pb[last]) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  w = x1 < 0 ? 0 : x1 - x0 + 1;
  h = y1 < 0 ? 0 : y1 - y0 + 1;
}

// The smallest table of a power of two entries that holds the picture's colours; the caller
// frees it.
ColorMapObject *colour_map(const IndexedPicture &p) {
  // 5 colours take a table of 8. With colour_count at most 256, the loop below stays inside both
  // arrays.
  int size = 2;
  while (size < p.colour_count) size *= 2;
  GifColorType colours[256];
  for (int i = 0; i < size; ++i) {
    const std::uint32_t c = p.colours[i];
    colours[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                  static_cast<GifByteType>(c)};
  }
  return GifMakeMapObject(size, colours);
}

bool put_loop(GifFileType *gif) {
  static const unsigned char kApp[] = "NETSCAPE2.0", kForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kApp) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, kForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

GifRecorder::~GifRecorder() {
  // A recording still open is finished, not dropped: its last picture is shown for one frame. With
  // no picture yet, close() fails and removes the file.
  if (gif_) close(pending_frame_ + 1);
}

bool GifRecorder::open(const std::string &path) {
  if (gif_) return false;
  // Only an early answer: publish() decides at the end, as the name may be taken meanwhile.
  if (taken(path)) {
    errno = EEXIST;
    return false;
  }
  const int fd = open_temporary(path, temp_);
  if (fd < 0) return false;
  int error = 0;
  gif_ = EGifOpenFileHandle(fd, &error);
  if (!gif_) {
    ::close(fd);
    ::unlink(temp_.c_str());
    errno = ENOMEM;
    return false;
  }
  path_ = path;
  // The extension blocks for delays and looping belong to GIF89a, and the version has to be set
  // before the screen descriptor is written.
  EGifSetGifVersion(gif_, true);
  failed_ = false;
  why_ = 0;
  first_frame_ = pending_frame_ = -1;
  pending_ = written_ = IndexedPicture{};
  return true;
}

int GifRecorder::centiseconds(std::int64_t frame) const {
  const std::int64_t ns = (frame - first_frame_) * pc::kFrameNs;
  // Rounds the time since the first frame, not each duration, so errors do not add up. At about
  // 14.3 ms a frame, frames 1, 2 and 3 begin at 1, 3 and 4 hundredths, which gives delays of 1, 2
  // and 1.
  return static_cast<int>((ns + 5'000'000) / 10'000'000);
}

void GifRecorder::add(const IndexedPicture &p, std::int64_t frame) {
  if (!gif_) return;
  if (first_frame_ < 0) {
    first_frame_ = frame;
    width_ = p.width;
    height_ = p.height;
    // The first colours are the file's own; frames with the same need no table of their own.
    global_ = p.colours;
    ColorMapObject *map = colour_map(p);
    failed_ =
        !map || EGifPutScreenDesc(gif_, p.width, p.height, 8, 0, map) != GIF_OK || !put_loop(gif_);
    if (failed_) why_ = errno ? errno : EIO;
    GifFreeMapObject(map);
  }
  if (frame < pending_frame_) return;
  IndexedPicture next = fit(p, width_, height_);
  if (frame == pending_frame_ || pending_frame_ < 0) {
    pending_ = std::move(next);
    pending_frame_ = frame;
    return;
  }
  // pending_frame_ stays as it was, so the delay of the pending picture grows to cover this one.
  if (next == pending_) return;
  write_pending(frame);
  pending_ = std::move(next);
  pending_frame_ = frame;
}

// The pending picture, shown until frame `until`: only the box that changed when its colours
// are those of the last frame stored.
void GifRecorder::write_pending(std::int64_t until) {
  if (failed_ || pending_frame_ < 0) return;
  int x = 0, y = 0, w = pending_.width, h = pending_.height;
  // Indices can be compared only under the same colours; otherwise the whole picture is stored.
  const bool same_colours = written_.width && written_.colours == pending_.colours;
  if (same_colours) {
    changed_box(pending_, written_, x, y, w, h);
    // Happens when a second picture of the same frame turns the pending one back into the one last
    // stored.
    if (w == 0) x = y = 0, w = h = 1;  // nothing new: one unchanged pixel carries the time
  }
  GraphicsControlBlock gcb{};
  // Each frame stays in place under the next, which may hold only a box.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.DelayTime = std::max(1, centiseconds(until) - centiseconds(pending_frame_));
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  ColorMapObject *map = pending_.colours == global_ ? nullptr : colour_map(pending_);
  bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
            EGifPutImageDesc(gif_, x, y, w, h, false, map) == GIF_OK;
  for (int row = y; ok && row < y + h; ++row)
    ok = EGifPutLine(gif_, &pending_.pixels[row * pending_.width + x], w) == GIF_OK;
  // map is null when the file's own table serves, which giflib's free accepts.
  GifFreeMapObject(map);
  failed_ = !ok;
  if (failed_) why_ = errno ? errno : EIO;
  written_ = pending_;
}

bool GifRecorder::close(std::int64_t end) {
  if (!gif_) return false;
  // The last picture lasts at least one frame, even if `end` is not past it.
  if (pending_frame_ >= 0) write_pending(std::max(end, pending_frame_ + 1));
  int error = 0;
  // Cleared so that an old errno is not taken for the reason closing failed.
  errno = 0;
  const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
  gif_ = nullptr;
  bool ok = closed && !failed_ && first_frame_ >= 0;
  if (failed_) errno = why_;
  if (!ok && !errno) errno = first_frame_ < 0 ? ENODATA : EIO;
  ok = ok && publish(temp_, path_);
  // unlink may change errno, so the reason is carried across it.
  const int why = errno;
  if (!ok) ::unlink(temp_.c_str());
  errno = why;
  return ok;
}

std::string free_name(const std::string &prefix, const std::string &suffix) {
  for (int n = 1; n <= 9999; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", n);
    const std::string name = prefix + number + suffix;
    if (!taken(name)) return name;
  }
  return "";
}

}  // namespace host
