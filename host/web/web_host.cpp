#include "web_host.h"

#include "console_route.h"

namespace host {

pc::Nanos WebHost::now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
}

void WebHost::wait(pc::Nanos deadline, bool wake_on_input) {
  flush_console_line();
  std::unique_lock lock(mutex_);
  const auto until = start_ + std::chrono::nanoseconds(deadline);
  while (!(wake_on_input && input_)) {
    if (deadline == pc::kForever)
      cv_.wait(lock);
    else if (cv_.wait_until(lock, until) == std::cv_status::timeout)
      break;
  }
  if (wake_on_input) input_ = false;
}

void WebHost::input_arrived() {
  {
    std::lock_guard lock(mutex_);
    input_ = true;
  }
  cv_.notify_all();
}

}  // namespace host
