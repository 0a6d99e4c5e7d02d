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
// How often a watchdog looks at a program that spins on its own code, and how far a virtual
// clock moves on each time it finds it still spinning.
inline constexpr Nanos kSpinStepNs = 1'000'000;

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
// The first retrace start after t.
inline Nanos next_retrace_start(Nanos t) {
  const Nanos start = retrace_start(frame_of(t));
  return t < start ? start : retrace_start(frame_of(t) + 1);
}

// What the machine needs from whoever runs it: a clock, somewhere to wait, and someone to hand
// each frame to. Every call comes from the program's thread.
class Host {
 public:
  virtual ~Host() = default;
  virtual Nanos now() = 0;
  // The program has nothing to do until `deadline` (on the clock of now()). Returns early, with
  // true, when the host delivers input; may also return early for no reason.
  virtual bool wait(Nanos deadline) = 0;
  // True when now() runs by itself, so that the machine must raise the retrace and the timer on
  // time with a timer of the system and can time the program's own work; a virtual clock moves
  // only in wait() and own_work().
  virtual bool real_time() const { return true; }
  // The display state of `frame` has just been published (Machine::display): at the start of
  // the frame's vertical retrace, or before it once the program has drawn the frame and waits;
  // `changed` when it differs from the frame before. Once per frame at most.
  virtual void frame_published(std::int64_t /*frame*/, bool /*changed*/) {}
  // The program has run its own code for `ns` without entering the PC (a spin on a variable);
  // a virtual clock moves on by it.
  virtual void own_work(Nanos /*ns*/) {}
};

}  // namespace pc
