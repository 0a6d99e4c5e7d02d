#include "headless.h"

#include <algorithm>
#include <stdexcept>

#include "host/gif/gif_file.h"
#include "pc/console_output.h"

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

  void wait(pc::Nanos deadline, bool wake_on_input) override {
    const auto &ev = options_.script.events();
    while (true) {
      const pc::Nanos event_at =
          next_ < ev.size() ? std::max(now_, ev[next_].frame * pc::kFrameNs) : pc::kForever;
      const pc::Nanos hook_at = pc::retrace_start(next_frame_);
      const pc::Nanos step = std::min({event_at, hook_at, deadline});
      now_ = std::max(now_, step);
      if (step == event_at && event_at <= deadline) {
        pc::Machine &m = pc::Machine::get();
        for (std::uint8_t b : ev[next_].key_bytes) m.key_byte(b);
        if (const auto &mouse = ev[next_].mouse) {
          m.mouse.host_move(mouse->x, mouse->y);
          m.mouse.host_buttons(mouse->buttons);
        }
        ++next_;
        if (wake_on_input) return;
        continue;
      }
      if (step == hook_at) {
        const std::int64_t frame = next_frame_++;
        if (options_.on_frame) options_.on_frame(frame, pc::Machine::get());
        record(frame);
        if (next_ == ev.size() && frame > last_event_frame_ + options_.stall_frames)
          throw Stall("the program still waits " + std::to_string(options_.stall_frames) +
                      " frames after the last scripted input");
      }
      if (now_ >= deadline) return;
    }
  }

  std::int64_t frames() const { return pc::frame_of(now_); }

  // False when the GIF asked for cannot be written.
  bool open_gif() { return options_.gif.empty() || gif_.open(options_.gif); }
  bool close_gif() {
    if (options_.gif.empty()) return true;
    const std::int64_t end = options_.gif_frames > 0 ? options_.gif_frames : frames() + 1;
    return gif_.close(std::min(end, frames() + 1));
  }

 private:
  void record(std::int64_t frame) {
    if (!gif_.is_open() || (options_.gif_frames > 0 && frame >= options_.gif_frames)) return;
    pc::capture(pc::Machine::get(), pc::cursor_phase_on(frame), screen_);
    to_indexed(screen_, picture_);
    gif_.add(picture_, frame);
  }

  GifRecorder gif_;
  pc::ScreenState screen_;
  IndexedPicture picture_;
  const HeadlessOptions &options_;
  pc::Nanos now_ = 0;
  std::size_t next_ = 0;
  std::int64_t next_frame_ = 0;  // the next frame whose retrace start is still to come
  std::int64_t last_event_frame_ = 0;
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
  HeadlessResult result;
  if (!clock.open_gif()) result.error = "cannot create " + options.gif;
  {
    pc::ConsoleOutput console(&result.output, false);
    try {
      result.status = program();
    } catch (const pc::ProgramExit &e) {
      result.status = e.status;
    } catch (const Stall &e) {
      result.error = e.what();
    }
  }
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
