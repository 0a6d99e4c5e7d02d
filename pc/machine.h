// The emulated PC as a whole: its devices, the interrupt vector table and where hardware
// interrupts are delivered. One per process, reached through Machine::get().
//
// Programs reach it only through ports, software interrupts and video memory. Hosts attach a
// clock and feed it input; a host's input calls are safe from any thread, everything else runs
// on the program's thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "bios_keyboard.h"
#include "bios_video.h"
#include "clock.h"
#include "interrupts.h"
#include "keyboard.h"
#include "mouse_driver.h"
#include "vga_device.h"

namespace pc {

class Machine {
 public:
  static Machine &get();

  // Power-on state: mode 3, the default palette, the system's vectors, empty queues.
  void reset();
  // The host whose clock the machine runs on; null for the real clock with no window.
  void attach(Host *host);
  Host &host() { return *host_; }

  std::uint8_t in(std::uint16_t port);
  void out(std::uint16_t port, std::uint8_t value);
  void interrupt(int n, pc_regs &r);
  // What answers software interrupt n: the system's services for 10h, 16h, 21h and 33h.
  // A test may put a stand-in in place; it gets the one it replaced back, and reset() restores
  // the system's.
  using Service = std::function<void(pc_regs &)>;
  Service replace_service(int n, Service s);
  // Delivers pending hardware interrupts unless a handler is running. Called at every port
  // access, every software interrupt and every wait.
  void service_interrupts() {
    if (keyboard.pending() && !in_handler_) deliver_keyboard();
  }
  // The program is idle until `deadline`, or until input when `wake_on_input`.
  void wait(Nanos deadline, bool wake_on_input);

  // Host side: the keyboard controller receives a byte.
  void key_byte(std::uint8_t byte) { keyboard.receive(byte); }

  Vga vga;
  BiosVideo bios_video;
  KeyboardController keyboard;
  Pic pic;
  BiosKeyboard bios_keyboard;
  MouseDriver mouse;
  std::array<pc_isr, 256> vectors{};

  // Port accesses since reset, for tests and benchmarks (ports below 400h).
  std::array<std::uint32_t, 0x400> port_reads{}, port_writes{};

 private:
  Machine();
  void deliver_keyboard();
  void dos_service(pc_regs &r);

  std::array<Service, 256> services_;
  Host *host_;
  bool in_handler_ = false;
};

// Ends the running program: thrown by pc_exit and caught by the host that runs the program.
struct ProgramExit {
  int status;
};

}  // namespace pc
