// Tells a program that spins on a poll from one that polls between pieces of its own work, so
// that only the first is put to sleep. A poll is a spin when it gives the answer it gave last
// time and the program did no work of its own since (time outside the PC's heavy calls; a
// virtual clock stands still meanwhile, so there every repeat counts, the same in every run);
// after so many such polls in a row, the caller waits for the answer to change.
#pragma once

#include <cstdint>

#include "clock.h"

namespace pc {

#ifdef __EMSCRIPTEN__
// A browser's clock moves in steps of 5 us (cross-origin isolated pages): less than a few steps
// between two polls tells nothing.
inline constexpr Nanos kOwnWorkNs = 20'000;
#else
inline constexpr Nanos kOwnWorkNs = 2'000;  // less than this between two polls is a spin
#endif

// What Machine::poll_begin() says on a virtual clock: no own time can be told.
inline constexpr Nanos kUntimed = -1;

class PollPacer {
 public:
  // `timed`: the repeats allowed where own time is measured; `counted`: where it is not, so a
  // loop with work between its polls still makes many passes.
  explicit PollPacer(int timed, int counted = 0)
      : timed_(timed), counted_(counted ? counted : timed) {}
  void reset() { streak_ = 0, last_ = -1; }
  // `answer` is what the poll would return now; `own` the program's own time since its last
  // poll, or kUntimed. True when the caller should wait for a change.
  bool spinning(std::int64_t answer, Nanos own) {
    if (answer != last_ || own >= kOwnWorkNs) {
      last_ = answer;
      streak_ = 0;
      return false;
    }
    if (++streak_ < (own == kUntimed ? counted_ : timed_)) return false;
    streak_ = 0;
    return true;
  }
  // The answer changed while the caller waited.
  void changed(std::int64_t answer) { last_ = answer, streak_ = 0; }

 private:
  int timed_, counted_;
  int streak_ = 0;
  std::int64_t last_ = -1;
};

}  // namespace pc
