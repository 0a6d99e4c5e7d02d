#include "desktop.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <thread>

#include "keymap.h"
#include "pc/console_output.h"
#include "pc/machine.h"
#include "window.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// The real clock. The program waits on a condition that host input can cut short, and tells
// the window thread when it goes idle: its pass is drawn, so that is the moment to show it.
class DesktopHost final : public pc::Host {
 public:
  explicit DesktopHost(Uint32 idle_event) : idle_event_(idle_event) {}

  pc::Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  }

  void wait(pc::Nanos deadline, bool wake_on_input) override {
    if (!idle_posted_.exchange(true)) {
      SDL_Event e{};
      e.type = idle_event_;
      SDL_PushEvent(&e);
    }
    std::unique_lock lock(mutex_);
    const auto until = deadline == pc::kForever ? Clock::time_point::max()
                                                : start_ + std::chrono::nanoseconds(deadline);
    while (!(wake_on_input && input_)) {
      if (until == Clock::time_point::max())
        cv_.wait(lock);
      else if (cv_.wait_until(lock, until) == std::cv_status::timeout)
        break;
    }
    if (wake_on_input) input_ = false;
  }

  void input_arrived() {
    {
      std::lock_guard lock(mutex_);
      input_ = true;
    }
    cv_.notify_all();
  }
  void idle_handled() { idle_posted_ = false; }
  Clock::time_point start() const { return start_; }

 private:
  const Clock::time_point start_ = Clock::now();
  const Uint32 idle_event_;
  std::atomic<bool> idle_posted_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool input_ = false;
};

bool trace_enabled() {
  const char *t = std::getenv("VGAKIT_TRACE");
  return t && *t && std::strcmp(t, "0") != 0;
}

// SDL picks its offscreen or dummy driver by itself when there is no display; a window that
// nobody can see is no use, so say so instead.
bool display_missing(const char *title) {
  const char *asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
    return false;
  std::fprintf(stderr,
               "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
               "start it from a desktop session, or set DISPLAY to a running X server\n",
               title);
  return true;
}

class Session {
 public:
  Session(const char *title, Window &window, DesktopHost &host, Uint32 idle, Uint32 ended)
      : title_(title), window_(window), host_(host), idle_(idle), ended_(ended) {}

  int run(int (*program)()) {
    pc::Machine &m = pc::Machine::get();
    std::thread thread([&] {
      try {
        status_ = program();
      } catch (const pc::ProgramExit &e) {
        status_ = e.status;
      } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", title_, e.what());
        status_ = 70;
      }
      SDL_Event e{};
      e.type = ended_;
      SDL_PushEvent(&e);
    });
    std::int64_t next_frame = pc::frame_of(host_.now());
    bool running = true;
    while (running) {
      const pc::Nanos due = pc::retrace_start(next_frame) - host_.now();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, due > 0 ? static_cast<int>(due / 1'000'000 + 1) : 0)) {
        do running = handle(e, m);
        while (running && SDL_PollEvent(&e));
      }
      const pc::Nanos now = host_.now();
      if (now >= pc::retrace_start(next_frame)) {
        show(m, pc::frame_of(now));
        next_frame = pc::frame_of(now) + (now >= pc::retrace_start(pc::frame_of(now)));
      }
    }
    thread.join();
    return status_;
  }

 private:
  bool handle(const SDL_Event &e, pc::Machine &m) {
    if (e.type == ended_) return false;
    if (e.type == idle_) {
      host_.idle_handled();
      show(m, pc::frame_of(host_.now()));
      return true;
    }
    switch (e.type) {
      case SDL_QUIT:
        std::fflush(nullptr);
        std::_Exit(DESKTOP_WINDOW_CLOSED);
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        key(e.key, m);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all(m);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          force_ = true;
        break;
      default:
        break;
    }
    return true;
  }

  void key(const SDL_KeyboardEvent &k, pc::Machine &m) {
    const SDL_Scancode code = k.keysym.scancode;
    const bool down = k.type == SDL_KEYDOWN;
    // Alt+Enter belongs to the host: fullscreen, never seen by the program.
    if (down && code == SDL_SCANCODE_RETURN && (k.keysym.mod & KMOD_ALT)) {
      if (!k.repeat) window_.toggle_fullscreen();
      swallowed_.insert(code);
      return;
    }
    if (!down && swallowed_.erase(code)) return;
    if (down)
      held_.insert(code);
    else if (!held_.erase(code))
      return;  // released a key that was down before the window had the focus
    send(down ? make_code(code) : break_code(code), m, down);
  }

  // Keys held when the focus goes would stick: the PC would never see them released.
  void release_all(pc::Machine &m) {
    for (SDL_Scancode code : held_) send(break_code(code), m, false);
    held_.clear();
    swallowed_.clear();
  }

  // The trace times presses only: a release seldom changes the picture, and timing one would
  // run on until some later change.
  void send(const std::vector<std::uint8_t> &bytes, pc::Machine &m, bool press) {
    if (bytes.empty()) return;
    for (std::uint8_t b : bytes) m.key_byte(b);
    host_.input_arrived();
    if (trace_ && press && !input_pending_) input_at_ = Clock::now(), input_pending_ = true;
  }

  // Composes and presents only what differs from the picture presented last.
  void show(const pc::Machine &m, std::int64_t frame) {
    pc::capture(m, pc::cursor_phase_on(frame), state_);
    if (!force_ && presented_ && state_ == shown_) return;
    const auto composing = Clock::now();
    pc::compose(state_, frame_);
    window_.present(frame_);
    shown_ = state_;
    force_ = false;
    if (trace_) {
      const auto now = Clock::now();
      if (!presented_)
        std::fprintf(stderr, "vgakit: first frame presented %.1f ms after start\n",
                     std::chrono::duration<double, std::milli>(now - host_.start()).count());
      if (input_pending_) {
        // What the host adds to the program's own frame: composing and presenting.
        std::fprintf(stderr, "vgakit: composed and presented in %.2f ms\n",
                     std::chrono::duration<double, std::milli>(now - composing).count());
        std::fprintf(stderr, "vgakit: presented %.2f ms after input\n",
                     std::chrono::duration<double, std::milli>(now - input_at_).count());
      }
    }
    presented_ = true;
    input_pending_ = false;
  }

  const char *title_;
  Window &window_;
  DesktopHost &host_;
  const Uint32 idle_, ended_;
  int status_ = 0;
  std::set<SDL_Scancode> held_, swallowed_;
  pc::ScreenState state_, shown_;
  pc::Frame frame_;
  bool presented_ = false, force_ = false;
  const bool trace_ = trace_enabled();
  bool input_pending_ = false;
  Clock::time_point input_at_;
};

}  // namespace
}  // namespace host

extern "C" int desktop_run(const char *title, int (*program)(void)) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title, SDL_GetError());
    return DESKTOP_NO_DISPLAY;
  }
  if (host::display_missing(title)) {
    SDL_Quit();
    return DESKTOP_NO_DISPLAY;
  }
  int status;
  {
    host::Window window(title);
    if (!window.window()) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", title, window.error());
      SDL_Quit();
      return DESKTOP_NO_DISPLAY;
    }
    const Uint32 events = SDL_RegisterEvents(2);
    host::DesktopHost clock(events);
    pc::Machine &m = pc::Machine::get();
    m.reset();
    m.attach(&clock);
    {
      pc::ConsoleOutput console;
      host::Session session(title, window, clock, events, events + 1);
      status = session.run(program);
    }
    m.attach(nullptr);
  }
  SDL_Quit();
  return status;
}
