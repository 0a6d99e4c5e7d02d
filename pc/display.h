// What the display shows, handed over from the program's thread once per frame, to whichever
// thread shows it: at the start of the vertical retrace, or sooner when the program has drawn
// its frame and waits. Nothing else of the machine is read outside the program's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "clock.h"
#include "compose.h"

namespace pc {

class Display {
 public:
  // Program's thread, at host time `at`: `s` is handed over in exchange for the state it
  // replaces. False when it is the same as the frame before, and then with `if_changed` not even
  // its frame number is taken.
  bool publish(std::unique_ptr<ScreenState> &s, std::int64_t frame, Nanos at, bool if_changed);
  // Any thread: a copy of the newest frame when it is newer than `seen`, which it updates, and
  // when it was published.
  bool take(ScreenState &out, std::int64_t &frame, std::uint64_t &seen, Nanos *at = nullptr) const;
  void reset();

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<ScreenState> state_ = std::make_unique<ScreenState>();
  std::int64_t frame_ = -1;
  Nanos at_ = 0;
  std::uint64_t serial_ = 0;  // bumped by every publication that changed the state
};

}  // namespace pc
