// The emulated PC as a whole: its devices on the I/O bus, the interrupt vector table, the
// events of its clock (retraces, timer ticks) and where hardware interrupts are taken (see
// cpu.h). One per process, reached through Machine::get().
//
// Programs reach it only through ports, software interrupts and memory. Hosts attach a clock
// and feed it input; a host's input calls are safe from any thread, everything else runs on the
// program's thread, and the display reaches other threads only through `display`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "bios_keyboard.h"
#include "bios_video.h"
#include "clock.h"
#include "cpu.h"
#include "device.h"
#include "display.h"
#include "dma.h"
#include "interrupts.h"
#include "keyboard.h"
#include "mouse_driver.h"
#include "opl.h"
#include "pic.h"
#include "pit.h"
#include "sound_card.h"
#include "sound_log.h"
#include "speaker.h"
#include "vga_device.h"

namespace pc {

class Machine {
 public:
  static Machine &get() {
    // Built on first use, so that programs may touch the PC from their static initialisers;
    // every use after the first is one load.
    Machine *m = instance_;
    return m ? *m : first_use();
  }

  // Power-on state: mode 3, the default palette, the system's vectors, empty queues.
  void reset();
  // The host whose clock the machine runs on; null for the real clock with no window.
  void attach(Host *host);
  Host &host() { return *host_; }

  // The I/O bus: ports first to last answer to `device` (ISA's 0 to 3FFh; others read FFh).
  void map_ports(std::uint16_t first, std::uint16_t last, PortDevice *device);
  // The VGA's ports are by far the busiest (palettes, the retrace): its calls are direct.
  std::uint8_t in(std::uint16_t port) {
    if (port < kPorts) {
      ++port_reads[port];
      PortDevice *d = ports_[port];
      if (d == &vga) return vga.in(port);
      if (d) return d->in(port);
    }
    return 0xFF;
  }
  void out(std::uint16_t port, std::uint8_t value) {
    if (port < kPorts) {
      ++port_writes[port];
      PortDevice *d = ports_[port];
      if (d == &vga) return vga.out(port, value);
      if (d) d->out(port, value);
    }
  }

  // Software interrupt n through the vector table; `outer` is the depth of the PC's own code
  // the caller had, which the routine runs at.
  void interrupt(int n, pc_regs &r, int outer);
  pc_regs *isr_regs() { return current_regs_; }
  void set_interrupt_flag(bool on);
  bool interrupt_flag() const { return interrupt_flag_; }

  // The program's thread looks at the machine: runs the events its clock has reached and takes
  // the interrupts that may come in now. `spun`: it has spun on its own code for a while, which
  // a virtual clock follows.
  void service(bool spun = false);
  // The program is idle until `deadline`, or until input when `wake_on_input`; interrupts come
  // in meanwhile. `sti`: they do even when the program cleared the flag, as BIOS waits allow.
  // `finished`: a wait for the retrace or for input, which says the program has drawn its frame
  // (see publish_finished).
  void wait(Nanos deadline, bool wake_on_input, bool sti = false, bool finished = false);
  // A device changed when its next event falls due.
  void schedule_changed();

  // Polls: the program's own time since its last poll, which a virtual clock follows (see
  // PollPacer); then the end of this poll.
  Nanos poll_begin();
  void poll_end();
  // Around the heavy calls of the PC (software interrupts, the console): their time is not the
  // program's own.
  void heavy_begin();
  void heavy_end();

  // Host side: the keyboard controller receives a byte.
  void key_byte(std::uint8_t byte) { keyboard.receive(byte); }

  Vga vga;
  BiosVideo bios_video;
  KeyboardController keyboard;
  Pic pic;
  Pit pit;
  Speaker speaker;
  Dma dma;
  Opl opl;
  SoundCard sound_card;
  SoundLog sound;  // what the sound devices do, for the host that makes the sound
  BiosKeyboard bios_keyboard;
  MouseDriver mouse;
  Display display;
  std::array<pc_isr, 256> vectors{};

  // Port accesses since reset, for tests and benchmarks.
  static constexpr std::size_t kPorts = 0x400;
  std::array<std::uint32_t, kPorts> port_reads{}, port_writes{};

 private:
  Machine();
  static Machine &first_use();
  static inline Machine *instance_ = nullptr;
  void restart_clock();
  // Runs the events due, lets the next keyboard byte in and takes the interrupts that may come.
  void look_once(bool sti);
  // `interrupts_open`: the program has not cleared the interrupt flag.
  void run_events(Nanos now, bool interrupts_open);
  void publish(std::int64_t frame);
  // In a wait that says the frame is finished: a screen that changed since the last publication
  // is published at once as the frame of the coming retrace, unless that one was published
  // already (once per retrace period, and never a frame half drawn).
  void publish_finished();
  void take_interrupts(bool sti);
  Nanos next_event() const;

  std::array<PortDevice *, kPorts> ports_{};
  Host *host_;
  bool interrupt_flag_ = true;
  bool in_handler_ = false;
  bool waiting_ = false;
  bool finished_ = false;  // inside a wait that says the frame is drawn
  pc_regs *current_regs_ = nullptr;
  pc_regs scratch_regs_{};
  Nanos next_retrace_ = 0;  // the next retrace start to publish
  static constexpr Nanos kTickBatchNs = 4'000'000;
  Nanos last_ticks_ = 0;  // when timer ticks last fell due
  std::int64_t last_frame_ = -1;
  // Inside a wait nothing of the program runs but its interrupt handlers: once the screen was
  // captured there, the display holds it until a handler runs or the pointer or the cursor's
  // phase changes, and the checks of each retrace need not capture it again.
  bool known_ = false;
  bool known_cursor_ = false;
  PointerState known_pointer_;
  bool screen_known(bool cursor_on) const;
  // The screen into published_, as the display would show it with the cursor so.
  void capture_screen(bool cursor_on);
  std::unique_ptr<ScreenState> published_ =
      std::make_unique<ScreenState>();  // scratch for publishing
  Nanos own_ = 0;        // the program's own time since its last poll, up to out_since_
  Nanos out_since_ = 0;  // when it last left the PC's heavy calls
  bool in_heavy_ = false;
};

// A heavy call of the program into the PC (a software interrupt, the console): interrupts held
// meanwhile, and its time not counted as the program's own. `outer()` is the depth of the PC's
// code the caller had.
class HeavyCall {
 public:
  HeavyCall() {
    if (outer_ == 0) Machine::get().heavy_begin();
  }
  ~HeavyCall() {
    if (outer_ == 0) Machine::get().heavy_end();
  }
  HeavyCall(const HeavyCall &) = delete;
  HeavyCall &operator=(const HeavyCall &) = delete;
  int outer() const { return outer_; }

 private:
  const int outer_ = cpu::depth();  // read before the guard counts this call
  cpu::Guard guard_;
};

// Ends the running program: thrown by pc_exit and caught by the host that runs the program.
struct ProgramExit {
  int status;
};

}  // namespace pc
