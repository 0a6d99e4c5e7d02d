// The browser's clock, and the program's wait on its own thread, which page input cuts short.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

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

 private:
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start_ = Clock::now();
  std::mutex mutex_;
  std::condition_variable cv_;
  bool input_ = false;
};

}  // namespace host
