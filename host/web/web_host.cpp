#include "web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "console_route.h"
#include "page.h"
#include "pc/machine.h"

namespace host {

// The browser's clock itself, which steady_clock reads too, without the C library's way there.
pc::Nanos WebHost::now() {
  return std::llround(emscripten_get_now() * 1e6) - start_.time_since_epoch().count();
}

#ifndef __EMSCRIPTEN_PTHREADS__
// One thread (Asyncify): the wait hands the page's thread back to the browser, which runs the
// input callbacks meanwhile.
bool WebHost::wait(pc::Nanos deadline) {
  flush_console_line();
  waits_.fetch_add(1, std::memory_order_relaxed);
  for (pc::Nanos left; !input_ && (left = deadline - now()) > 0;)
    emscripten_sleep(static_cast<unsigned>(std::min(left, pc::kFrameNs) / 1'000'000 + 1));
  return std::exchange(input_, false);
}
#else
bool WebHost::wait(pc::Nanos deadline) {
  flush_console_line();
  waits_.fetch_add(1, std::memory_order_relaxed);
  std::unique_lock lock(mutex_);
  const auto until = start_ + std::chrono::nanoseconds(deadline);
  while (!input_) {
    if (deadline == pc::kForever)
      cv_.wait(lock);
    else if (cv_.wait_until(lock, until) == std::cv_status::timeout)
      break;
  }
  return std::exchange(input_, false);
}
#endif

// The speaker is looked at once a frame, as the desktop's window does.
void WebHost::frame_published(std::int64_t, bool changed) {
  if (changed) request_present();
  follow_speaker(pc::Machine::get().speaker.frequency());
}

void WebHost::input_arrived() {
  {
    std::lock_guard lock(mutex_);
    input_ = true;
  }
  cv_.notify_all();
}

}  // namespace host
