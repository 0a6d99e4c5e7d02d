// An animated GIF of the display, written as it goes: each stored frame has the colours of its
// own moment (a table of its own where they differ from the file's), frames that show nothing
// new are not stored, and every frame lasts as long as it was
// shown, the 70 Hz frames rounded to the GIF's hundredths of a second without drift.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "indexed.h"

struct GifFileType;

namespace host {

class GifRecorder {
 public:
  GifRecorder() = default;
  ~GifRecorder();
  GifRecorder(const GifRecorder &) = delete;
  GifRecorder &operator=(const GifRecorder &) = delete;

  // Starts a recording to be named `path` when it ends, never over an existing file or link;
  // false with errno set when it cannot. It is written meanwhile under a temporary name beside.
  bool open(const std::string &path);
  bool is_open() const { return gif_ != nullptr; }
  // What the display shows from emulated frame `frame` on (frames only go forwards; a second
  // picture of the same frame replaces the first). The recording takes the size of its first
  // picture; a picture of another size is scaled to it, nearest pixel.
  void add(const IndexedPicture &p, std::int64_t frame);
  // Ends the recording as frame `end` begins and gives the file its name; false with errno set
  // when any write failed or the name was taken meanwhile, and then no file is left.
  bool close(std::int64_t end);

 private:
  void write_pending(std::int64_t until);
  int centiseconds(std::int64_t frame) const;

  GifFileType *gif_ = nullptr;
  std::string path_, temp_;
  bool failed_ = false;
  int why_ = 0;  // errno of the first write that failed
  std::int64_t first_frame_ = -1, pending_frame_ = -1;
  int width_ = 0, height_ = 0;
  std::array<std::uint32_t, 256> global_{};  // the colours of the file's own table
  IndexedPicture pending_, written_;  // the picture waiting for its duration; the last stored
};

// The first name `prefix` + NNNN + `suffix` (0001 to 9999) that no entry of the current folder
// has (a link to nothing has its name), or "".
std::string free_name(const std::string &prefix, const std::string &suffix);

}  // namespace host
