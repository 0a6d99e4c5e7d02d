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

void RetraceKick::run(WebHost &host) {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const pc::Nanos now = host.now();
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::nanoseconds(pc::next_retrace_start(now) - now);
    if (!cv_.wait_until(lock, due, [this] { return stop_; })) pc::cpu::kick();
  }
}

}  // namespace host
