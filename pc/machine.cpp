#include "machine.h"

#include <chrono>
#include <thread>
#include <utility>

#include "ports.h"

namespace pc {
namespace {

// With no host attached: the real clock, nobody to deliver input.
class RealClock final : public Host {
 public:
  Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start_)
        .count();
  }
  void wait(Nanos deadline, bool) override {
    // Nothing will ever come: sleep a frame at a time rather than spin.
    if (deadline == kForever) deadline = now() + kFrameNs;
    std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(deadline));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock real_clock;

}  // namespace

Machine::Machine() : host_(&real_clock) {
  reset();
}

Machine &Machine::get() {
  static Machine machine;
  return machine;
}

void Machine::reset() {
  vga.reset();
  bios_video.reset(vga);
  keyboard.reset();
  pic.reset();
  bios_keyboard.reset();
  mouse.reset();
  services_.fill(nullptr);
  services_[0x10] = [this](pc_regs &r) { bios_video.service(r, vga); };
  services_[0x16] = bios_keyboard_service;
  services_[0x21] = [this](pc_regs &r) { dos_service(r); };
  services_[0x33] = [this](pc_regs &r) { mouse.service(r, *this); };
  vectors.fill(nullptr);
  vectors[9] = &BiosKeyboard::isr;
  port_reads.fill(0);
  port_writes.fill(0);
  in_handler_ = false;
}

void Machine::attach(Host *host) {
  host_ = host ? host : &real_clock;
}

void Machine::deliver_keyboard() {
  while (!pic.irq1_in_service && !(pic.mask & 0x02) && vectors[9] && keyboard.latch_next()) {
    pic.irq1_in_service = true;
    in_handler_ = true;
    vectors[9]();
    in_handler_ = false;
  }
}

void Machine::wait(Nanos deadline, bool wake_on_input) {
  service_interrupts();
  host_->wait(deadline, wake_on_input);
  service_interrupts();
}

std::uint8_t Machine::in(std::uint16_t port) {
  service_interrupts();
  if (port < port_reads.size()) ++port_reads[port];
  switch (port) {
    case kPortKeyboardData:
      return keyboard.data();
    case kPortPicMask:
      return pic.mask;
    case kPortDacData:
      return vga.read_dac_data();
    case kPortInputStatus1: {
      // A poll may wait for the retrace; what arrived meanwhile interrupts it before it returns,
      // as it would interrupt a busy loop.
      const std::uint8_t status = vga.read_status(*host_);
      service_interrupts();
      return status;
    }
    default:
      return 0xFF;
  }
}

void Machine::out(std::uint16_t port, std::uint8_t value) {
  service_interrupts();
  if (port < port_writes.size()) ++port_writes[port];
  switch (port) {
    case kPortPicCommand:
      pic.write_command(value);
      break;
    case kPortPicMask:
      pic.mask = value;
      break;
    case kPortDacReadIndex:
    case kPortDacWriteIndex:
      vga.write_dac_index(port, value);
      break;
    case kPortDacData:
      vga.write_dac_data(value);
      break;
    default:
      break;
  }
}

void Machine::dos_service(pc_regs &r) {
  switch (r.h.ah) {
    case 0x25:  // set vector AL to DS:DX
      vectors[r.h.al] = r.ptr.code;
      break;
    case 0x35:  // get vector AL into ES:BX
      r.ptr.code = vectors[r.h.al];
      break;
    case 0x4C:  // end the program with status AL
      throw ProgramExit{r.h.al};
    default:
      break;
  }
}

void Machine::interrupt(int n, pc_regs &r) {
  service_interrupts();
  if (n >= 0 && n < 256 && services_[n]) services_[n](r);
}

Machine::Service Machine::replace_service(int n, Service s) {
  return std::exchange(services_.at(n), std::move(s));
}

}  // namespace pc

extern "C" unsigned char inportb(unsigned short port) {
  return pc::Machine::get().in(port);
}

extern "C" void outportb(unsigned short port, unsigned char value) {
  pc::Machine::get().out(port, value);
}

extern "C" void pc_int(int n, pc_regs *r) {
  pc::Machine::get().interrupt(n, *r);
}
