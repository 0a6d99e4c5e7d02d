#include "machine.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bios_equipment.h"
#include "bios_timer.h"
#include "cpu.h"
#include "dos_services.h"
#include "memory.h"

namespace pc {
namespace {

// With no host attached: the real clock, nobody to deliver input, and no program thread for a
// timer signal to reach.
class RealClock final : public Host {
 public:
  Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start_)
        .count();
  }
  bool wait(Nanos deadline) override {
    // Nothing will ever come: sleep a frame at a time rather than spin.
    if (deadline == kForever) deadline = now() + kFrameNs;
    std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(deadline));
    return false;
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock real_clock;

// What a vector holds where the machine had only an IRET.
void iret() {}

Nanos monotonic_now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Nanos>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Puts a value back when the scope ends, exceptions included.
template <typename T>
class Restore {
 public:
  explicit Restore(T &v) : v_(v), saved_(v) {}
  ~Restore() { v_ = saved_; }
  const T &saved() const { return saved_; }
  Restore(const Restore &) = delete;
  Restore &operator=(const Restore &) = delete;

 private:
  T &v_;
  T saved_;
};

}  // namespace

Machine::Machine() : host_(&real_clock) {
  instance_ = this;
  cpu::set_service([](bool spun) { Machine::get().service(spun); });
  reset();
}

Machine &Machine::first_use() {
  static Machine machine;  // its constructor sets instance_
  return machine;
}

void Machine::reset() {
  ports_.fill(nullptr);
  vectors.fill(iret);
  pic.install(*this);
  pit.install(*this);
  speaker.install(*this, pit);
  dma.install(*this);
  opl.install(*this);
  sound_card.install(*this);
  sound.reset();
  keyboard.install(*this);
  vga.install(*this);
  bios_video.install(*this);
  bios_keyboard.install(*this);
  install_bios_timer(*this);
  install_bios_equipment(*this);
  install_dos_services(*this);
  mouse.install(*this);
  display.reset();
  port_reads.fill(0);
  port_writes.fill(0);
  interrupt_flag_ = true;
  in_handler_ = false;
  current_regs_ = nullptr;
  restart_clock();
}

void Machine::attach(Host *host) {
  host_ = host ? host : &real_clock;
  // The host's clock read first: an origin a little late makes the timer fire a little after
  // the event, never before it.
  const Nanos host_now = host_->now();
  cpu::set_clock_origin(monotonic_now() - host_now);
  pit.reset();
  restart_clock();
}

// The events and the program's own time start from the host's clock as it is now.
void Machine::restart_clock() {
  const Nanos now = host_->now();
  next_retrace_ = next_retrace_start(now);
  last_frame_ = -1;
  known_ = false;
  own_ = 0;
  out_since_ = now;
  in_heavy_ = false;
}

void Machine::map_ports(std::uint16_t first, std::uint16_t last, PortDevice *device) {
  for (std::uint32_t p = first; p <= last && p < kPorts; ++p) ports_[p] = device;
}

void Machine::interrupt(int n, pc_regs &r, int outer) {
  if (n < 0 || n > 255 || !vectors[n]) return;
  Restore regs(current_regs_);
  current_regs_ = &r;
  cpu::OwnCode own(outer);
  vectors[n]();
}

void Machine::set_interrupt_flag(bool on) {
  interrupt_flag_ = on;
  if (on) cpu::attention.store(true, std::memory_order_relaxed);
}

Nanos Machine::next_event() const {
  return std::min({next_retrace_, pit.next_tick(), sound_card.next_event()});
}

void Machine::schedule_changed() {
  cpu::attention.store(true, std::memory_order_relaxed);
}

bool Machine::screen_known(bool cursor_on) const {
  return known_ && known_cursor_ == cursor_on && mouse.pointer() == known_pointer_;
}

void Machine::capture_screen(bool cursor_on) {
  vga.flush();
  capture(*this, cursor_on, *published_);
  known_ = waiting_ && !in_handler_;
  known_cursor_ = cursor_on;
  known_pointer_ = mouse.pointer();
}

void Machine::publish(std::int64_t frame) {
  const bool cursor_on = cursor_phase_on(frame);
  bool changed = false;
  if (!screen_known(cursor_on)) {
    capture_screen(cursor_on);
    changed = display.publish(published_, frame, host_->now(), false);
  }
  last_frame_ = frame;
  host_->frame_published(frame, changed);
}

void Machine::publish_finished() {
  // next_retrace_ is current: the events up to now have just run.
  const std::int64_t frame = frame_of(next_retrace_);
  const bool cursor_on = cursor_phase_on(frame);
  if (frame <= last_frame_ || screen_known(cursor_on)) return;
  capture_screen(cursor_on);
  if (!display.publish(published_, frame, host_->now(), true)) return;
  last_frame_ = frame;
  host_->frame_published(frame, true);
}

void Machine::run_events(Nanos now, bool interrupts_open) {
  if (now >= next_retrace_) {
    const std::int64_t f = frame_of(now);
    const std::int64_t frame = now >= retrace_start(f) ? f : f - 1;
    next_retrace_ = retrace_start(frame + 1);
    if (frame > last_frame_) publish(frame);
  }
  sound_card.run(now);
  // Ticks that came due inside the PC (which takes no time on the machine) are each taken, up to
  // a second's worth of the fastest rate. While the program holds interrupts with its flag
  // cleared, the controller latches one request, as the chip does.
  std::int64_t ticks = std::min<std::int64_t>(pit.take_ticks(now), kPitHz);
  if (ticks <= 0) return;
  last_ticks_ = now;
  if (!interrupts_open) return pic.raise_once(0);
  while (ticks-- > 0) pic.raise(0);
}

void Machine::take_interrupts(bool sti) {
  if (in_handler_ || !(interrupt_flag_ || sti)) return;
  for (int irq; (irq = pic.next()) >= 0;) {
    pic.acknowledge(irq);
    known_ = false;
    {
      Restore handler(in_handler_), flag(interrupt_flag_), finished(finished_);
      Restore regs(current_regs_);
      in_handler_ = true;
      interrupt_flag_ = false;
      finished_ = false;  // the handler may draw: its work is not the finished frame
      scratch_regs_ = pc_regs{};
      current_regs_ = &scratch_regs_;
      cpu::OwnCode own(0);
      if (pc_isr isr = vectors[8 + irq]) isr();
    }
    keyboard.latch_next();
  }
}

void Machine::look_once(bool sti) {
  cpu::attention.store(false, std::memory_order_relaxed);
  const std::int64_t frame = last_frame_;
  run_events(host_->now(), interrupt_flag_ || sti || in_handler_);
  keyboard.latch_next();
  take_interrupts(sti);
  // A retrace passed while the program still waits with its frame drawn. Input that wakes the
  // wait publishes nothing by itself: the program's answer to it is yet to be drawn.
  if (finished_ && last_frame_ != frame) publish_finished();
}

void Machine::service(bool spun) {
  cpu::set_depth(cpu::depth() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  struct Leave {
    ~Leave() {
      std::atomic_signal_fence(std::memory_order_seq_cst);
      cpu::set_depth(cpu::depth() - 1);
    }
  } leave;
  if (spun) host_->own_work(kSpinStepNs);  // a virtual clock follows the real one
  do look_once(false);
  while (cpu::attention.load(std::memory_order_relaxed));
  // A wait keeps the time itself and arms the timer as it ends.
  if (host_->real_time() && !waiting_) cpu::arm_timer(next_event());
}

void Machine::wait(Nanos deadline, bool wake_on_input, bool sti, bool finished) {
  const bool real_time = host_->real_time();
  // The wait keeps the time itself; the system timer would only wake it twice.
  if (real_time) cpu::arm_timer(kForever);
  Restore waiting(waiting_), finished_wait(finished_);
  waiting_ = true;
  finished_ = finished && !in_handler_;
  for (bool first = true;; first = false) {
    look_once(sti);
    if (first && finished_) publish_finished();
    const Nanos now = host_->now();
    if (now >= deadline) break;
    // On the real clock a fast timer is served a few ticks at a time while the program sleeps:
    // each wake costs more than the handlers, and nothing of the program runs meanwhile to see
    // the difference. Retraces and input still come on time, after every tick due before them.
    Nanos tick = pit.next_tick();
    if (real_time) tick = std::max(tick, last_ticks_ + kTickBatchNs);
    if (host_->wait(std::min({deadline, next_retrace_, tick, sound_card.next_event()})) &&
        wake_on_input) {
      look_once(sti);
      break;
    }
  }
  known_ = false;  // the program runs again
  if (real_time && !waiting.saved()) cpu::arm_timer(next_event());
}

Nanos Machine::poll_begin() {
  if (!host_->real_time()) return kUntimed;
  return in_heavy_ ? own_ : own_ + std::max<Nanos>(0, host_->now() - out_since_);
}

void Machine::poll_end() {
  own_ = 0;
  if (!in_heavy_) out_since_ = host_->now();
}

void Machine::heavy_begin() {
  own_ += std::max<Nanos>(0, host_->now() - out_since_);
  in_heavy_ = true;
}

void Machine::heavy_end() {
  in_heavy_ = false;
  out_since_ = host_->now();
}

}  // namespace pc

extern "C" {

unsigned char inportb(unsigned short port) {
  pc::cpu::Guard guard;
  return pc::Machine::get().in(port);
}

void outportb(unsigned short port, unsigned char value) {
  pc::cpu::Guard guard;
  pc::Machine::get().out(port, value);
}

void pc_int(int n, pc_regs *r) {
  pc::HeavyCall call;
  pc::Machine::get().interrupt(n, *r, call.outer());
}

unsigned char pc_vga_read(unsigned short offset) {
  pc::cpu::Guard guard;
  return pc::Machine::get().vga.cpu_read(offset);
}

void pc_vga_write(unsigned short offset, unsigned char value) {
  pc::cpu::Guard guard;
  pc::Machine::get().vga.cpu_write(offset, value);
}

pc_regs *pc_isr_regs(void) {
  return pc::Machine::get().isr_regs();
}

void pc_disable(void) {
  pc::cpu::Guard guard;
  pc::Machine::get().set_interrupt_flag(false);
}

void pc_enable(void) {
  pc::cpu::Guard guard;
  pc::Machine::get().set_interrupt_flag(true);
}

}  // extern "C"
