#include "headless.h"

#include <algorithm>
#include <stdexcept>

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
        if (next_ == ev.size() && frame > last_event_frame_ + options_.stall_frames)
          throw Stall("the program still waits " + std::to_string(options_.stall_frames) +
                      " frames after the last scripted input");
      }
      if (now_ >= deadline) return;
    }
  }

  std::int64_t frames() const { return pc::frame_of(now_); }

 private:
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
