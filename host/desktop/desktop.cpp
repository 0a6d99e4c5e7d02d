#include "desktop.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "host/gif/gif_file.h"
#include "host/gif/indexed.h"
#include "key_input.h"
#include "pc/console_output.h"
#include "pc/cpu.h"
#include "pc/machine.h"
#include "screenshot.h"
#include "sound_audio.h"
#include "view.h"
#include "window.h"
#include "x11_errors.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// The real clock. The program waits on a condition that host input cuts short; a changed frame
// wakes the window's thread through wake_fd() when it has one, else with an event of type
// `frame_event`: on X11 that event is a message sent through the X server and back.
class DesktopHost final : public pc::Host {
 public:
  DesktopHost(Uint32 frame_event, bool own_wake)
      : frame_event_(frame_event), wake_fd_(own_wake ? eventfd(0, EFD_CLOEXEC) : -1) {}
  ~DesktopHost() override {
    if (wake_fd_ >= 0) close(wake_fd_);
  }
  DesktopHost(const DesktopHost &) = delete;
  DesktopHost &operator=(const DesktopHost &) = delete;

  pc::Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  }

  bool wait(pc::Nanos deadline) override {
    std::unique_lock lock(mutex_);
    const auto until = deadline == pc::kForever ? Clock::time_point::max()
                                                : start_ + std::chrono::nanoseconds(deadline);
    while (!input_) {
      if (until == Clock::time_point::max())
        cv_.wait(lock);
      else if (cv_.wait_until(lock, until) == std::cv_status::timeout)
        break;
    }
    return std::exchange(input_, false);
  }

  // The wake-up SDL sends for it may reach the X server after the window is gone; that error
  // is one handle_x11_errors lets pass.
  void frame_published(std::int64_t, bool changed) override {
    if (!changed) return;
    if (wake_fd_ >= 0) {
      // One wake until the window's thread takes it: frames in between are all one to it.
      const std::uint64_t one = 1;
      if (!wake_pending_.exchange(true) && write(wake_fd_, &one, sizeof one) < 0)
        wake_pending_ = false;
      return;
    }
    SDL_Event e{};
    e.type = frame_event_;
    SDL_PushEvent(&e);
  }

  void input_arrived() {
    {
      std::lock_guard lock(mutex_);
      input_ = true;
    }
    cv_.notify_all();
  }
  Clock::time_point start() const { return start_; }
  Uint32 frame_event() const { return frame_event_; }
  int wake_fd() const { return wake_fd_; }
  // Before the newest frame is taken: one published after this wakes the thread again.
  void woken() {
    std::uint64_t count;
    if (read(wake_fd_, &count, sizeof count) == sizeof count) wake_pending_ = false;
  }

 private:
  const Clock::time_point start_ = Clock::now();
  const Uint32 frame_event_;
  const int wake_fd_;
  std::atomic<bool> wake_pending_ = false;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool input_ = false;
};

bool enabled(const char *name) {
  const char *t = std::getenv(name);
  return t && *t && std::strcmp(t, "0") != 0;
}

bool unset(const char *name) {
  const char *v = std::getenv(name);
  return !v || !*v;
}

// With no display set there is nothing to try. With only DISPLAY set, only X11 is tried: a
// try at Wayland would print its own complaint first.
bool display_missing(const char *title) {
  if (!unset("SDL_VIDEODRIVER")) return false;
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "start it from a desktop session, or set DISPLAY to a running X server\n",
                 title);
    return true;
  }
  if (unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return false;
}

// The libraries SDL tries while it looks for a display (Wayland's, Mesa's) print complaints of
// their own; the host's one line says what matters.
class StderrMuted {
 public:
  StderrMuted() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO), close(null);
  }
  ~StderrMuted() {
    if (saved_ >= 0) dup2(saved_, STDERR_FILENO), close(saved_);
  }
  StderrMuted(const StderrMuted &) = delete;
  StderrMuted &operator=(const StderrMuted &) = delete;

 private:
  const int saved_;
};

// SDL could not start on the display that is set, or fell back to a window nobody sees (its
// offscreen or dummy driver). Asked for by name, any driver goes.
bool display_unreachable(const char *title, bool started) {
  if (!unset("SDL_VIDEODRIVER")) {
    if (!started) std::fprintf(stderr, "%s: cannot open a window: %s\n", title, SDL_GetError());
    return !started;
  }
  if (started) {
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
      return false;
  }
  std::string names;
  for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (!unset(v))
      names += (names.empty() ? "" : " or ") + std::string(std::getenv(v)) + " (" + v + ")";
  std::fprintf(stderr,
               "%s: cannot reach the display %s: no display server answers there; start it "
               "from a desktop session, or set DISPLAY to a running X server\n",
               title, names.c_str());
  return true;
}

// Without a GPU, OpenGL is a software rasteriser that takes 60 ms to start and a core to run;
// SDL's own software renderer, drawing straight into the window, costs a fraction of that.
void prefer_software_without_gpu() {
  if (!unset("SDL_RENDER_DRIVER")) return;
  std::error_code ec;
  for (const auto &node : std::filesystem::directory_iterator("/dev/dri", ec))
    if (node.path().filename().string().starts_with("renderD")) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The window's side: it shows each frame the program's thread publishes as it comes.
class Session {
 public:
  Session(const char *title, Window &window, DesktopHost &host)
      : title_(title), window_(window), host_(host), audio_(host, pc::Machine::get().sound) {}

  int run(int (*program)()) {
    pc::Machine &m = pc::Machine::get();
    std::thread thread([&] {
      {
        pc::cpu::ProgramThread cpu(true);
        try {
          status_ = program();
        } catch (const pc::ProgramExit &e) {
          status_ = e.status;
        } catch (const std::exception &e) {
          std::fprintf(stderr, "%s: %s\n", title_, e.what());
          status_ = 70;
        }
      }
      // The end is a flag, not an event: the loop below looks at least every kFollowMs.
      ended_ = true;
    });
    while (!ended_) {
      wait(m);
      SDL_Event e;
      while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e, m);
      show(m);
      audio_.follow();
    }
    thread.join();
    if (recorder_.is_open()) record();
    return status_;
  }

 private:
  // Frames wake the window; without them it still follows the speaker this often.
  static constexpr int kFollowMs = 15;

  // Until an event, a frame or kFollowMs, then the events into SDL's queue. Events that the
  // last present read off the connection are not for poll to see: they are in Xlib's queue.
  void wait(pc::Machine &m) {
    const int display = window_.display_fd();
    if (display < 0 || host_.wake_fd() < 0) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kFollowMs)) handle(e, m);
      return;
    }
    if (!window_.events_queued() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      pollfd fds[2] = {{display, POLLIN, 0}, {host_.wake_fd(), POLLIN, 0}};
      if (poll(fds, 2, kFollowMs) > 0 && fds[1].revents) {
        host_.woken();
        // A frame alone leaves SDL's pump for later: it reads the connection to no purpose.
        if (!fds[0].revents && Clock::now() - pumped_ < std::chrono::milliseconds(kFollowMs))
          return;
      }
    }
    SDL_PumpEvents();
    pumped_ = Clock::now();
  }

  void handle(const SDL_Event &e, pc::Machine &m) {
    if (e.type == host_.frame_event()) return;  // shown once the queue is empty
    switch (e.type) {
      case SDL_QUIT:
        if (recorder_.is_open()) record();
        std::fflush(nullptr);
        std::_Exit(DESKTOP_WINDOW_CLOSED);
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyInput::Action action;
        send(keys_.key(e.key, action), m, e.key.type == SDL_KEYDOWN);
        if (action == KeyInput::Action::kToggleFullscreen) window_.toggle_fullscreen();
        if (action == KeyInput::Action::kScreenshot) screenshot();
        if (action == KeyInput::Action::kRecord) record();
        if (action == KeyInput::Action::kToggleLook) {
          window_.set_look(window_.look() == Look::kSquare ? Look::kFourThirds : Look::kSquare);
          force_ = true;
        }
        break;
      }
      case SDL_MOUSEMOTION:
        mouse_at(e.motion.x, e.motion.y, m);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        mouse_button(e.button, m);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          send(keys_.focus_lost(), m, false);
          release_buttons(m);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          force_ = true;
        break;
      default:
        break;
    }
  }

  void screenshot() {
    pc::Frame screen;
    pc::compose(shown(), screen);
    std::string error;
    const std::vector<std::string> names = save_screenshot(screen, window_.picture(), error);
    if (names.empty())
      std::fprintf(stderr, "%s: cannot save a screenshot in the current folder: %s\n", title_,
                   error.c_str());
    else
      std::fprintf(stderr, "%s: saved %s%s%s\n", title_, names[0].c_str(),
                   names.size() > 1 ? " and " : "", names.size() > 1 ? names[1].c_str() : "");
  }

  // F11 starts a recording in the current folder of what the window shows, or ends it.
  void record() {
    const std::int64_t frame = pc::frame_of(host_.now());
    if (recorder_.is_open()) {
      if (recorder_.close(frame))
        std::fprintf(stderr, "%s: saved %s\n", title_, recording_.c_str());
      else
        std::fprintf(stderr, "%s: could not write %s (%s): nothing saved\n", title_,
                     recording_.c_str(), std::strerror(errno));
      SDL_SetWindowTitle(window_.window(), title_);
      return;
    }
    recording_ = free_name("vgakit-", ".gif");
    if (recording_.empty() || !recorder_.open(recording_)) {
      std::fprintf(stderr, "%s: cannot start a recording in the current folder: %s\n", title_,
                   recording_.empty() ? "every number up to 9999 is taken" : std::strerror(errno));
      return;
    }
    SDL_SetWindowTitle(
        window_.window(),
        (std::string(title_) + " - recording " + recording_ + " (F11 stops)").c_str());
    recorder_.add(picture_, frame);
  }

  // Buttons held when the focus goes would stick: the PC would never see them released.
  void release_buttons(pc::Machine &m) {
    if (buttons_) {
      buttons_ = 0;
      m.mouse.host_buttons(0);
      input_arrived(false);
    }
  }

  // The trace times presses only: a release seldom changes the picture, and timing one would
  // run on until some later change.
  void send(const std::vector<std::uint8_t> &bytes, pc::Machine &m, bool press) {
    if (bytes.empty()) return;
    for (std::uint8_t b : bytes) m.key_byte(b);
    input_arrived(press);
  }

  // The window position through the picture's scaling onto the driver's 640 x 200 space; the
  // driver keeps it inside its range. No grab: outside the window the pointer stays put.
  void mouse_at(int x, int y, pc::Machine &m) {
    const Rect r = window_.picture_in_window();
    m.mouse.host_move(to_screen(x, r.x, r.w, pc::MouseDriver::kWidth),
                      to_screen(y, r.y, r.h, pc::MouseDriver::kHeight));
    input_arrived(true);
  }

  void mouse_button(const SDL_MouseButtonEvent &b, pc::Machine &m) {
    const std::uint16_t bit = b.button == SDL_BUTTON_LEFT     ? 1
                              : b.button == SDL_BUTTON_RIGHT  ? 2
                              : b.button == SDL_BUTTON_MIDDLE ? 4
                                                              : 0;
    if (!bit) return;
    buttons_ =
        static_cast<std::uint16_t>(b.state == SDL_PRESSED ? buttons_ | bit : buttons_ & ~bit);
    m.mouse.host_buttons(buttons_);
    mouse_at(b.x, b.y, m);
  }

  // An input still untimed when the next one comes, two frames or more after it, changed
  // nothing on the screen: the trace says so and times the new one.
  void input_arrived(bool timed) {
    host_.input_arrived();
    if (!trace_ || !timed) return;
    if (input_pending_ && host_.now() - input_host_ns_ >= 2 * pc::kFrameNs) {
      std::fprintf(stderr, "vgakit: an input changed nothing on the screen\n");
      input_pending_ = false;
    }
    if (!input_pending_)
      input_at_ = Clock::now(), input_host_ns_ = host_.now(), input_pending_ = true;
  }

  // Presents the newest published frame when it differs from the one shown. The trace times an
  // input to the first changed frame published after it, which holds the program's answer.
  void show(const pc::Machine &m) {
    std::int64_t frame;
    pc::Nanos published_at = 0;
    pc::ScreenState &taken = states_[1 - shown_at_];
    const bool fresh = m.display.take(taken, frame, seen_, &published_at);
    if (!fresh && !force_) return;
    const pc::ScreenState &s = fresh ? taken : shown();
    const auto composing = Clock::now();
    to_indexed(s, picture_);
    if (fresh && recorder_.is_open()) recorder_.add(picture_, frame);
    if (force_) window_.redraw();
    window_.present(picture_);
    if (s.pointer.shown != shown().pointer.shown || !presented_)
      SDL_ShowCursor(s.pointer.shown ? SDL_DISABLE : SDL_ENABLE);
    if (fresh) shown_at_ = 1 - shown_at_;
    force_ = false;
    if (trace_ && !presented_)
      std::fprintf(stderr, "vgakit: first frame presented %.1f ms after start\n",
                   std::chrono::duration<double, std::milli>(Clock::now() - host_.start()).count());
    presented_ = true;
    if (fresh && input_pending_ && published_at >= input_host_ns_) trace_input(composing);
  }

  void trace_input(Clock::time_point composing) {
    const auto now = Clock::now();
    std::fprintf(stderr, "vgakit: composed and presented in %.2f ms\n",
                 std::chrono::duration<double, std::milli>(now - composing).count());
    std::fprintf(stderr, "vgakit: presented %.2f ms after input\n",
                 std::chrono::duration<double, std::milli>(now - input_at_).count());
    input_pending_ = false;
  }

  const char *title_;
  Window &window_;
  DesktopHost &host_;
  std::atomic<bool> ended_ = false;
  int status_ = 0;
  KeyInput keys_;
  SoundAudio audio_;
  // The state shown and the one taken next, by turns.
  pc::ScreenState states_[2];
  int shown_at_ = 0;
  const pc::ScreenState &shown() const { return states_[shown_at_]; }
  std::uint64_t seen_ = 0;
  IndexedPicture picture_;  // of shown()
  GifRecorder recorder_;
  std::string recording_;
  bool presented_ = false, force_ = false;
  const bool trace_ = enabled("VGAKIT_TRACE");
  bool input_pending_ = false;
  pc::Nanos input_host_ns_ = 0;
  Clock::time_point input_at_;
  Clock::time_point pumped_;  // SDL last read the connection
  std::uint16_t buttons_ = 0;
};

}  // namespace
}  // namespace host

extern "C" int desktop_run(const char *title, int (*program)(void)) {
  if (host::display_missing(title)) return DESKTOP_NO_DISPLAY;
  host::prefer_software_without_gpu();
  host::handle_x11_errors(title);
  bool started;
  {
    host::StderrMuted muted;
    started = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (host::display_unreachable(title, started)) {
    SDL_Quit();
    return DESKTOP_NO_DISPLAY;
  }
  int status;
  {
    host::Window window(title, host::enabled("VGAKIT_SQUARE_PIXELS") ? host::Look::kSquare
                                                                     : host::Look::kFourThirds);
    if (!window.window()) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", title, window.error());
      SDL_Quit();
      return DESKTOP_NO_DISPLAY;
    }
    const Uint32 frame_event = SDL_RegisterEvents(1);
    host::DesktopHost clock(frame_event, window.display_fd() >= 0);
    pc::Machine &m = pc::Machine::get();
    m.reset();
    m.mouse.connect(!host::enabled("VGAKIT_NO_MOUSE"));
    m.attach(&clock);
    {
      pc::ConsoleOutput console;
      host::Session session(title, window, clock);
      status = session.run(program);
    }
    m.attach(nullptr);
  }
  SDL_Quit();
  return status;
}
