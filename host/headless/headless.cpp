#include "headless.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "host/audio/mixer.h"
#include "host/audio/wav.h"
#include "host/gif/gif_file.h"
#include "pc/console_output.h"
#include "pc/cpu.h"

namespace host {
namespace {

struct Stall : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VirtualClock final : public pc::Host {
 public:
  explicit VirtualClock(const HeadlessOptions &o) : options_(o) {
    const auto &ev = o.script.events();
    last_event_frame_ = ev.empty() ? 0 : ev.back().frame;
  }

  pc::Nanos now() override { return now_; }

  bool wait(pc::Nanos deadline) override {
    const auto &ev = options_.script.events();
    if (next_ < ev.size() && ev[next_].frame * pc::kFrameNs <= deadline) {
      // Everything the script holds for this moment arrives together.
      const std::int64_t frame = ev[next_].frame;
      now_ = std::max(now_, frame * pc::kFrameNs);
      while (next_ < ev.size() && ev[next_].frame == frame) deliver(ev[next_++]);
      return true;
    }
    now_ = std::max(now_, deadline);
    return false;
  }

  bool real_time() const override { return false; }

  void frame_published(std::int64_t frame, bool) override {
    if (options_.on_frame) options_.on_frame(frame, pc::Machine::get());
    record(frame);
    // A frame behind the clock: the sound card logs the samples of a transfer a little late.
    mix(now_ - pc::kFrameNs);
    if (next_ == options_.script.events().size() &&
        frame > last_event_frame_ + options_.stall_frames)
      throw Stall("the program still waits " + std::to_string(options_.stall_frames) +
                  " frames after the last scripted input");
  }

  // A spin on the program's own code moves the clock on, past any input due meanwhile.
  void own_work(pc::Nanos ns) override {
    const pc::Nanos to = now_ + ns;
    const auto &ev = options_.script.events();
    while (next_ < ev.size() && ev[next_].frame * pc::kFrameNs <= to) deliver(ev[next_++]);
    now_ = to;
  }

  std::int64_t frames() const { return pc::frame_of(now_); }

  // The sound up to `until`, when a WAV file is asked for.
  void mix(pc::Nanos until) {
    if (options_.wav.empty()) return;
    events_.clear();
    pc::Machine::get().sound.take(events_);
    mixer_.add(events_);
    mixer_.render(Mixer::sample_at(until), samples_);
  }
  bool write_wav() {
    mix(now_);
    return options_.wav.empty() || host::write_wav(options_.wav, samples_, Mixer::kRate);
  }

  // False when the GIF asked for cannot be written.
  bool open_gif() { return options_.gif.empty() || gif_.open(options_.gif); }
  bool close_gif() {
    if (options_.gif.empty()) return true;
    const std::int64_t end = options_.gif_frames > 0 ? options_.gif_frames : frames() + 1;
    return gif_.close(std::min(end, frames() + 1));
  }

 private:
  static void deliver(const ScriptEvent &e) {
    pc::Machine &m = pc::Machine::get();
    for (std::uint8_t b : e.key_bytes) m.key_byte(b);
    if (e.mouse) {
      m.mouse.host_move(e.mouse->x, e.mouse->y);
      m.mouse.host_buttons(e.mouse->buttons);
    }
  }

  // The state just published, as the desktop host takes it.
  void record(std::int64_t frame) {
    if (!gif_.is_open() || (options_.gif_frames > 0 && frame >= options_.gif_frames)) return;
    std::int64_t published;
    if (pc::Machine::get().display.take(screen_, published, seen_)) to_indexed(screen_, picture_);
    gif_.add(picture_, frame);
  }

  GifRecorder gif_;
  Mixer mixer_;
  std::vector<pc::SoundEvent> events_;
  std::vector<std::int16_t> samples_;
  pc::ScreenState screen_;
  IndexedPicture picture_;
  std::uint64_t seen_ = 0;
  const HeadlessOptions &options_;
  pc::Nanos now_ = 0;
  std::size_t next_ = 0;
  std::int64_t last_event_frame_ = 0;
};

// Looks every millisecond whether the program has been inside the PC since; if not, and it has
// run on the CPU for a step meanwhile, it is spinning on its own code, and the virtual clock moves
// on by that step. Time the thread was not running (descheduled, or blocked outside the PC) is
// not the program's and moves nothing. Built on the program's thread.
class Watchdog {
 public:
  Watchdog()
      : cpu_clock_(program_cpu_clock()), thread_([this] {
          std::unique_lock lock(mutex_);
          pc::Nanos mark = cpu_time();
          while (!cv_.wait_for(lock, std::chrono::nanoseconds(pc::kSpinStepNs),
                               [this] { return done_; })) {
            const pc::Nanos now = cpu_time();
            if (pc::cpu::take_touched()) {
              mark = now;
            } else if (now - mark >= pc::kSpinStepNs) {
              mark = now;
              pc::cpu::kick_spin();
            }
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog &) = delete;
  Watchdog &operator=(const Watchdog &) = delete;

 private:
  static clockid_t program_cpu_clock() {
    clockid_t c;
    return pthread_getcpuclockid(pthread_self(), &c) == 0 ? c : CLOCK_MONOTONIC;
  }
  pc::Nanos cpu_time() const {
    timespec t{};
    clock_gettime(cpu_clock_, &t);
    return static_cast<pc::Nanos>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  }

  const clockid_t cpu_clock_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

Script &Script::add(ScriptEvent e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](std::int64_t f, const ScriptEvent &x) { return f < x.frame; });
  events_.insert(at, std::move(e));
  return *this;
}

Script &Script::keys(std::int64_t frame, std::vector<std::uint8_t> bytes) {
  return add(ScriptEvent{frame, std::move(bytes), std::nullopt});
}

Script &Script::mouse(std::int64_t frame, int x, int y, std::uint16_t buttons) {
  return add(ScriptEvent{frame, {}, MouseState{x, y, buttons}});
}

bool Script::has_mouse() const {
  return std::any_of(events_.begin(), events_.end(),
                     [](const ScriptEvent &e) { return e.mouse.has_value(); });
}

HeadlessResult run_headless(int (*program)(), HeadlessOptions options) {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  m.mouse.connect(options.script.has_mouse());
  VirtualClock clock(options);
  m.attach(&clock);
  m.sound.listen(!options.wav.empty());
  HeadlessResult result;
  if (!clock.open_gif()) result.error = "cannot create " + options.gif;
  {
    pc::cpu::ProgramThread cpu(false);
    Watchdog watchdog;
    pc::ConsoleOutput console(&result.output, false);
    try {
      result.status = program();
    } catch (const pc::ProgramExit &e) {
      result.status = e.status;
    } catch (const Stall &e) {
      result.error = e.what();
    }
  }
  result.sound = m.speaker.take_log();
  if (!clock.write_wav() && result.error.empty()) result.error = "cannot write " + options.wav;
  m.sound.listen(false);
  m.attach(nullptr);
  result.frames = clock.frames();
  if (!clock.close_gif() && result.error.empty()) result.error = "cannot write " + options.gif;
  return result;
}

pc::Frame capture_frame(const pc::Machine &m, std::int64_t frame) {
  pc::ScreenState s;
  pc::capture(m, pc::cursor_phase_on(frame), s);
  pc::Frame f;
  pc::compose(s, f);
  return f;
}

}  // namespace host
