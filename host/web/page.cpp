#include "page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <vector>

#include "key_input.h"
#include "pc/compose.h"
#include "pc/machine.h"

namespace host {
namespace {

constexpr const char *kCanvas = "#screen";

// The frame's pixels, and the rectangle of them that changed since the last one presented.
EM_JS(void, js_present,
      (const unsigned char *rgba, int width, int height, int pointer, int x, int y, int w, int h), {
        vgakit.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, pointer,
                       {x, y, w, h});
      });
EM_JS(void, js_ended, (int status), { vgakit.ended(status); });
EM_JS(void, js_toggle_fullscreen, (), { vgakit.toggleFullscreen(); });
EM_JS(void, js_screenshot, (), { vgakit.screenshot(); });
EM_JS(void, js_ready, (), { vgakit.ready(function() { _vgakit_page_start(); }); });
EM_JS(void, js_tone, (int hz), { vgakit.tone(hz); });
// 0: the mouse goes where the browser's arrow is; with the page's pointer lock, 2 while the
// screen holds the mouse (its motion moves the pointer), 1 while it does not (no motion).
EM_JS(int, js_pointer_lock, (), { return vgakit.pointerLockState(); });

struct Page {
  WebHost *host = nullptr;
  WebKeyInput keys;
  std::uint16_t buttons = 0;
  int locked_x = 0, locked_y = 0;     // the pointer's place as the locked mouse last moved it
  double motion_x = 0, motion_y = 0;  // motion of less than a driver unit, kept for the next
  pc::ScreenState state;
  pc::Frame frame;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint32_t> shown;  // the pixels last presented
  int shown_width = 0;
  std::uint64_t seen = 0;
  std::atomic<bool> frame_requested{false};
  std::atomic<bool> started{false};
  std::atomic<bool> ended{false};
  std::atomic<std::uint32_t> hz{0};  // the speaker's tone the page last heard of
  int status = 0;
  std::mutex mutex;  // guards shown_end, and the start
  std::condition_variable cv;
  bool shown_end = false;
};

Page page;

// The newest frame the program's thread published, when it differs from the one taken last.
bool take_screen(Page &p) {
  std::int64_t frame;
  return pc::Machine::get().display.take(p.state, frame, p.seen);
}

// The rectangle where two frames of the same size differ: empty when they do not.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

Box changed_box(const pc::Frame &f, const std::vector<std::uint32_t> &before) {
  const int width = f.width, height = f.height;
  int top = 0, bottom = height;
  auto row = [&](int y) { return f.pixels.begin() + y * width; };
  auto same_row = [&](int y) {
    return std::equal(row(y), row(y) + width, before.begin() + y * width);
  };
  while (top < bottom && same_row(top)) ++top;
  if (top == bottom) return {};
  while (same_row(bottom - 1)) --bottom;
  int left = width, right = 0;
  for (int y = top; y < bottom; ++y) {
    const auto *now = f.pixels.data() + y * width, *was = before.data() + y * width;
    int l = 0, r = width;
    while (l < left && now[l] == was[l]) ++l;
    while (r > right && now[r - 1] == was[r - 1]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  return {left, top, right - left, bottom - top};
}

// Only what changed goes to the page: a blinking cursor redraws its cell, not the screen.
void present(Page &p) {
  pc::compose(p.state, p.frame);
  const pc::Frame &f = p.frame;
  const std::size_t size = f.pixels.size();
  const bool same_size = p.shown.size() == size && p.shown_width == f.width;
  const Box box = same_size ? changed_box(f, p.shown) : Box{0, 0, f.width, f.height};
  p.rgba.resize(size * 4);
  for (int y = box.y; y < box.y + box.h; ++y) {
    std::uint8_t *out = p.rgba.data() + (y * f.width + box.x) * 4;
    const std::uint32_t *in = f.pixels.data() + y * f.width + box.x;
    for (int x = 0; x < box.w; ++x) {
      const std::uint32_t px = in[x];
      *out++ = static_cast<std::uint8_t>(px >> 16);
      *out++ = static_cast<std::uint8_t>(px >> 8);
      *out++ = static_cast<std::uint8_t>(px);
      *out++ = 0xFF;
    }
  }
  p.shown = f.pixels;
  p.shown_width = f.width;
  js_present(p.rgba.data(), f.width, f.height, p.state.pointer.shown, box.x, box.y, box.w, box.h);
}

// An animation frame is asked for only when a changed frame was published: an idle page that
// runs one at every refresh costs a headless browser 4% of a core by itself.
EM_BOOL on_animation_frame(double, void *) {
  Page &p = page;
  p.frame_requested.store(false, std::memory_order_release);
  const bool ended = p.ended.load(std::memory_order_acquire);
  if (take_screen(p)) present(p);
  if (ended) {
    js_ended(p.status);
    {
      std::lock_guard lock(p.mutex);
      p.shown_end = true;
    }
    p.cv.notify_all();
  }
  return EM_FALSE;
}

void request_on_main_thread() {
  emscripten_request_animation_frame(on_animation_frame, nullptr);
}

void send(const std::vector<std::uint8_t> &bytes) {
  if (bytes.empty()) return;
  for (const std::uint8_t b : bytes) pc::Machine::get().key_byte(b);
  page.host->input_arrived();
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent *e, void *) {
  if (!page.started.load(std::memory_order_acquire) || page.ended.load(std::memory_order_acquire))
    return EM_FALSE;
  WebKeyInput::Action action;
  send(page.keys.key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->altKey, e->repeat, action));
  if (action == WebKeyInput::Action::kToggleFullscreen) js_toggle_fullscreen();
  if (action == WebKeyInput::Action::kScreenshot) js_screenshot();
  // The program owns the keyboard, as in the desktop window, but for the browser's own
  // shortcuts: the program sees them, and the browser still acts on them.
  return !(e->ctrlKey || e->metaKey || std::string_view(e->code) == "F5");
}

// A position on the canvas through its scaling onto the driver's 640 x 200 space.
int to_driver(long p, double extent, int size) {
  if (extent <= 0) return 0;
  return std::clamp(static_cast<int>(std::floor((p + 0.5) * size / extent)), 0, size - 1);
}

void mouse_at(const EmscriptenMouseEvent &e) {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  pc::Machine::get().mouse.host_move(to_driver(e.targetX, w, pc::MouseDriver::kWidth),
                                     to_driver(e.targetY, h, pc::MouseDriver::kHeight));
  page.host->input_arrived();
}

// The locked mouse's motion through the canvas's scaling, from where the pointer is, which
// the program may have moved; the driver shows its place in whole columns, so the page's own,
// which may lie between two, stands while the pointer is still where the page put it.
void mouse_by(const EmscriptenMouseEvent &e) {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  if (w <= 0 || h <= 0) return;
  using pc::MouseDriver;
  Page &p = page;
  MouseDriver &mouse = pc::Machine::get().mouse;
  const pc::PointerState at = mouse.pointer();
  if (at.x != p.locked_x >> 1 || at.y != p.locked_y) {
    p.locked_x = at.x * 2;
    p.locked_y = at.y;
  }
  p.motion_x += e.movementX * MouseDriver::kWidth / w;
  p.motion_y += e.movementY * MouseDriver::kHeight / h;
  const int dx = static_cast<int>(p.motion_x), dy = static_cast<int>(p.motion_y);
  p.motion_x -= dx;
  p.motion_y -= dy;
  p.locked_x = std::clamp(p.locked_x + dx, 0, MouseDriver::kWidth - 1);
  p.locked_y = std::clamp(p.locked_y + dy, 0, MouseDriver::kHeight - 1);
  mouse.host_move(p.locked_x, p.locked_y);
  page.host->input_arrived();
}

std::uint16_t button_bit(unsigned short button) {
  return button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 4 : 0;
}

EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent *e, void *) {
  const int lock = js_pointer_lock();
  if (lock == 0) mouse_at(*e);
  if (lock == 2) mouse_by(*e);
  return EM_TRUE;
}

// The default stays: it gives the canvas, and a frame the page is in, the keyboard focus.
EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent *e, void *) {
  page.buttons |= button_bit(e->button);
  pc::Machine::get().mouse.host_buttons(page.buttons);
  if (js_pointer_lock() == 0)
    mouse_at(*e);
  else
    page.host->input_arrived();
  return EM_FALSE;
}

// Released anywhere in the window: the mouse is not captured, but a button must not stick.
EM_BOOL on_mouse_up(int, const EmscriptenMouseEvent *e, void *) {
  const auto buttons = static_cast<std::uint16_t>(page.buttons & ~button_bit(e->button));
  if (buttons == page.buttons) return EM_FALSE;
  page.buttons = buttons;
  pc::Machine::get().mouse.host_buttons(buttons);
  page.host->input_arrived();
  return EM_FALSE;
}

// Keys and buttons held when the focus goes would stick: the PC would never see them released.
EM_BOOL on_blur(int, const EmscriptenFocusEvent *, void *) {
  send(page.keys.blur());
  if (page.buttons) {
    page.buttons = 0;
    pc::Machine::get().mouse.host_buttons(0);
    page.host->input_arrived();
  }
  return EM_FALSE;
}

// Called on the main thread from a call the program's thread sent there: without naming the
// main thread, the callbacks would be queued for the program's thread, which never runs them.
void start_on_main_thread() {
  const char *window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  const pthread_t main = EM_CALLBACK_THREAD_CONTEXT_MAIN_BROWSER_THREAD;
  // Keys while the screen has the focus: the page's buttons keep theirs.
  emscripten_set_keydown_callback_on_thread(kCanvas, nullptr, EM_TRUE, on_key, main);
  emscripten_set_keyup_callback_on_thread(kCanvas, nullptr, EM_TRUE, on_key, main);
  emscripten_set_mousemove_callback_on_thread(kCanvas, nullptr, EM_TRUE, on_mouse_move, main);
  emscripten_set_mousedown_callback_on_thread(kCanvas, nullptr, EM_TRUE, on_mouse_down, main);
  emscripten_set_mouseup_callback_on_thread(window, nullptr, EM_TRUE, on_mouse_up, main);
  emscripten_set_blur_callback_on_thread(window, nullptr, EM_TRUE, on_blur, main);
  emscripten_set_blur_callback_on_thread(kCanvas, nullptr, EM_TRUE, on_blur, main);
  js_ready();
}

void tone_on_main_thread() {
  js_tone(static_cast<int>(page.hz.load(std::memory_order_relaxed)));
}

// Runs `f` on the page's thread: it is this thread without threads (Asyncify).
void on_main_thread(void (*f)()) {
#ifdef __EMSCRIPTEN_PTHREADS__
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, f);
#else
  f();
#endif
}

}  // namespace

void start_page(WebHost &host) {
  page.host = &host;
  on_main_thread(start_on_main_thread);
}

void wait_for_start() {
#ifdef __EMSCRIPTEN_PTHREADS__
  std::unique_lock lock(page.mutex);
  page.cv.wait(lock, [] { return page.started.load(std::memory_order_acquire); });
#else
  while (!page.started.load(std::memory_order_acquire)) emscripten_sleep(16);
#endif
  on_main_thread(request_on_main_thread);
}

void follow_speaker(std::uint32_t hz) {
  if (page.hz.exchange(hz, std::memory_order_relaxed) != hz) on_main_thread(tone_on_main_thread);
}

void request_present() {
  if (!page.frame_requested.exchange(true, std::memory_order_acq_rel))
    on_main_thread(request_on_main_thread);
}

void end_page(int status) {
  std::unique_lock lock(page.mutex);
  page.status = status;
  page.ended.store(true, std::memory_order_release);
  page.frame_requested.store(true, std::memory_order_release);
  on_main_thread(request_on_main_thread);
#ifdef __EMSCRIPTEN_PTHREADS__
  page.cv.wait(lock, [] { return page.shown_end; });
#else
  lock.unlock();
  while (!page.shown_end) emscripten_sleep(1);
#endif
}

}  // namespace host

// A touch on the screen as the mouse, on the page's thread: where it is, as a fraction of the
// canvas, and the buttons it holds.
extern "C" EMSCRIPTEN_KEEPALIVE void vgakit_page_pointer(double x, double y, int buttons) {
  host::Page &p = host::page;
  if (!p.started.load(std::memory_order_acquire) || p.ended.load(std::memory_order_acquire)) return;
  using pc::MouseDriver;
  pc::Machine &m = pc::Machine::get();
  m.mouse.host_move(
      std::clamp(static_cast<int>(x * MouseDriver::kWidth), 0, MouseDriver::kWidth - 1),
      std::clamp(static_cast<int>(y * MouseDriver::kHeight), 0, MouseDriver::kHeight - 1));
  p.buttons = static_cast<std::uint16_t>(buttons);
  m.mouse.host_buttons(p.buttons);
  p.host->input_arrived();
}

// The page's start (a click, a tap, a key on its overlay), on the page's thread.
extern "C" EMSCRIPTEN_KEEPALIVE void vgakit_page_start() {
  {
    std::lock_guard lock(host::page.mutex);
    host::page.started.store(true, std::memory_order_release);
  }
  host::page.cv.notify_all();
}
