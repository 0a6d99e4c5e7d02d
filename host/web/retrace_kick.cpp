#include "retrace_kick.h"

#include <chrono>

#include "pc/cpu.h"

namespace host {

RetraceKick::RetraceKick(WebHost &host) : thread_([this, &host] { run(host); }) {}

RetraceKick::~RetraceKick() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

// A program that waits at least once a frame has its frames published by its waits, which look
// at the clock themselves: the kicks would only wake this thread for nothing, so it then looks
// only every few frames, and kicks again once the program waits less often than that.
void RetraceKick::run(WebHost &host) {
  constexpr int kIdleStride = 4;
  std::unique_lock lock(mutex_);
  int stride = 1;
  std::uint64_t seen = host.waits();
  while (!stop_) {
    const pc::Nanos now = host.now();
    const pc::Nanos due = pc::next_retrace_start(now) + (stride - 1) * pc::kFrameNs;
    const auto at = std::chrono::steady_clock::now() + std::chrono::nanoseconds(due - now);
    if (cv_.wait_until(lock, at, [this] { return stop_; })) break;
    const std::uint64_t waits = host.waits();
    const bool waited_each_frame = waits - seen >= static_cast<std::uint64_t>(stride);
    seen = waits;
    stride = waited_each_frame ? kIdleStride : 1;
    if (!waited_each_frame) pc::cpu::kick();
  }
}

}  // namespace host
