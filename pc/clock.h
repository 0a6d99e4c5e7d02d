// Time on the emulated PC: the display's frame clock and what a host must provide.
#pragma once

#include <cstdint>
#include <limits>

namespace pc {

using Nanos = std::int64_t;

// Mode 13h and mode 3 both refresh at 70.086 Hz: 449 scan lines of 31.778 us, two of which are
// the vertical retrace at the end of every frame.
inline constexpr Nanos kFrameNs = 14'268'186;
inline constexpr Nanos kRetraceNs = 63'556;
inline constexpr Nanos kForever = std::numeric_limits<Nanos>::max();

// Frame n is [n * kFrameNs, (n + 1) * kFrameNs); its retrace is the last kRetraceNs of it.
inline std::int64_t frame_of(Nanos t) {
  return t / kFrameNs;
}
inline Nanos retrace_start(std::int64_t frame) {
  return (frame + 1) * kFrameNs - kRetraceNs;
}
inline bool in_retrace(Nanos t) {
  return t % kFrameNs >= kFrameNs - kRetraceNs;
}
// The first retrace edge (start or end) after t.
inline Nanos next_retrace_edge(Nanos t) {
  Nanos start = retrace_start(frame_of(t));
  return t < start ? start : (frame_of(t) + 1) * kFrameNs;
}

// What the machine needs from whoever runs it: a clock, and somewhere to wait.
class Host {
 public:
  virtual ~Host() = default;
  virtual Nanos now() = 0;
  // The program has nothing to do until `deadline` (on the clock of now()), or, when
  // `wake_on_input` is set, until the host delivers input. May return early only for input.
  virtual void wait(Nanos deadline, bool wake_on_input) = 0;
};

}  // namespace pc
