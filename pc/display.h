// What the display shows, handed over from the program's thread once per frame, to whichever
// thread shows it: at the start of the vertical retrace, or sooner when the program has drawn
// its frame and waits. Nothing else of the machine is read outside the program's thread.
#pragma once

#include <cstdint>
#include <mutex>

#include "clock.h"
#include "compose.h"

namespace pc {

class Display {
 public:
  // Program's thread, at host time `at`. False when the state is the same as the frame before.
  bool publish(const ScreenState &s, std::int64_t frame, Nanos at);
  // Program's thread: whether s differs from the state published last.
  bool differs(const ScreenState &s) const;
  // Any thread: a copy of the newest frame when it is newer than `seen`, which it updates, and
  // when it was published.
  bool take(ScreenState &out, std::int64_t &frame, std::uint64_t &seen, Nanos *at = nullptr) const;
  void reset();

 private:
  mutable std::mutex mutex_;
  ScreenState state_;
  std::int64_t frame_ = -1;
  Nanos at_ = 0;
  std::uint64_t serial_ = 0;  // bumped by every publication that changed the state
};

}  // namespace pc
