#include "web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "console_route.h"
#include "mix_audio.h"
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
  for (pc::Nanos left; !input_.load(std::memory_order_acquire) && (left = deadline - now()) > 0;)
    emscripten_sleep(static_cast<unsigned>(std::min(left, pc::kFrameNs) / 1'000'000 + 1));
  return input_.exchange(0, std::memory_order_acq_rel) != 0;
}
#else
// On the futex itself: a condition variable's timed wait reads the clock several times a wake,
// which a browser's worker pays for in calls out to JavaScript.
bool WebHost::wait(pc::Nanos deadline) {
  flush_console_line();
  waits_.fetch_add(1, std::memory_order_relaxed);
  for (;;) {
    if (input_.exchange(0, std::memory_order_acq_rel) != 0) return true;
    const pc::Nanos left = deadline - now();
    if (left <= 0) return false;
    emscripten_futex_wait(&input_, 0, deadline == pc::kForever ? INFINITY : left / 1e6);
  }
}
#endif

void WebHost::input_arrived() {
  input_.store(1, std::memory_order_release);
#ifdef __EMSCRIPTEN_PTHREADS__
  emscripten_futex_wake(&input_, INT_MAX);
#endif
}

// The speaker is looked at once a frame, as the desktop's window does.
void WebHost::frame_published(std::int64_t, bool changed) {
  if (changed) request_present();
  follow_speaker(pc::Machine::get().speaker.frequency());
  follow_mix();
}

}  // namespace host
