// What the display shows, handed over from the program's thread once per frame, at the start
// of the vertical retrace, to whichever thread shows it. Nothing else of the machine is read
// outside the program's thread.
#pragma once

#include <cstdint>
#include <mutex>

#include "compose.h"

namespace pc {

class Display {
 public:
  // Program's thread. False when the state is the same as the frame before.
  bool publish(const ScreenState &s, std::int64_t frame);
  // Any thread: a copy of the newest frame when it is newer than `seen`, which it updates.
  bool take(ScreenState &out, std::int64_t &frame, std::uint64_t &seen) const;
  void reset();

 private:
  mutable std::mutex mutex_;
  ScreenState state_;
  std::int64_t frame_ = -1;
  std::uint64_t serial_ = 0;  // bumped by every publication that changed the state
};

}  // namespace pc
