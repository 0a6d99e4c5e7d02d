// Tells a program that spins on a poll from one that polls between pieces of its own work, so
// that only the first is put to sleep. A poll is a spin when it gives the answer it gave last
// time and the program did no work of its own since (time outside the PC's heavy calls; a
// virtual clock stands still meanwhile, so there every repeat counts, the same in every run);
// after `patience` such polls in a row, as many as a real machine would
// answer in a fraction of a millisecond, the caller waits for the answer to change.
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

class PollPacer {
 public:
  explicit PollPacer(int patience) : patience_(patience) {}
  void reset() { streak_ = 0, last_ = -1; }
  // `answer` is what the poll would return now; `own` the program's own time since its last
  // poll here. True when the caller should wait for a change.
  bool spinning(std::int64_t answer, Nanos own) {
    if (answer != last_ || own >= kOwnWorkNs) {
      last_ = answer;
      streak_ = 0;
      return false;
    }
    if (++streak_ < patience_) return false;
    streak_ = 0;
    return true;
  }
  // The answer changed while the caller waited.
  void changed(std::int64_t answer) { last_ = answer, streak_ = 0; }

 private:
  int patience_;
  int streak_ = 0;
  std::int64_t last_ = -1;
};

}  // namespace pc
