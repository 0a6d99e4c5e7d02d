// The browser's clock, and the program's wait on its own thread, which page input cuts short.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "pc/clock.h"

namespace host {

class WebHost final : public pc::Host {
 public:
  pc::Nanos now() override;
  bool wait(pc::Nanos deadline) override;
  // A changed frame asks the page for an animation frame to present it in.
  void frame_published(std::int64_t frame, bool changed) override;
  // From the page's thread, after input reached the machine.
  void input_arrived();
  // From any thread: how many waits the program has begun.
  std::uint64_t waits() const { return waits_.load(std::memory_order_relaxed); }

 private:
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start_ = Clock::now();
  std::atomic<std::uint32_t> input_{0};  // 1: input came; a futex for the program's wait
  std::atomic<std::uint64_t> waits_{0};
};

}  // namespace host
