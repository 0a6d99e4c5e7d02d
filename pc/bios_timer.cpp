#include "bios_timer.h"

#include <cstring>

#include "cpu.h"
#include "interrupts.h"
#include "machine.h"
#include "memory.h"
#include "pic.h"
#include "ports.h"

namespace pc {
namespace {

constexpr int kTickCount = 0x6C, kMidnight = 0x70;

void set_ticks(std::uint32_t t) {
  std::memcpy(pc_bios_data() + kTickCount, &t, 4);
}

void timer_isr() {
  cpu::Guard guard;
  std::uint32_t t = bios_ticks() + 1;
  if (t >= kTicksPerDay) {
    t = 0;
    pc_bios_data()[kMidnight] = 1;
  }
  set_ticks(t);
  pc_regs r{};
  pc_int(0x1C, &r);
  outportb(kPortPicCommand, kEndOfInterrupt);
}

void time_of_day_service() {
  cpu::Guard guard;
  pc_regs &r = *pc_isr_regs();
  switch (r.h.ah) {
    case 0x00: {
      const std::uint32_t t = bios_ticks();
      r.x.cx = static_cast<std::uint16_t>(t >> 16);
      r.x.dx = static_cast<std::uint16_t>(t);
      r.h.al = pc_bios_data()[kMidnight];
      pc_bios_data()[kMidnight] = 0;
      break;
    }
    case 0x01:
      set_ticks(static_cast<std::uint32_t>(r.x.cx) << 16 | r.x.dx);
      pc_bios_data()[kMidnight] = 0;
      break;
    default:
      break;
  }
}

}  // namespace

std::uint32_t bios_ticks() {
  std::uint32_t t;
  std::memcpy(&t, pc_bios_data() + kTickCount, 4);
  return t;
}

void install_bios_timer(Machine &m) {
  set_ticks(0);
  pc_bios_data()[kMidnight] = 0;
  m.vectors[0x08] = timer_isr;
  m.vectors[0x1A] = time_of_day_service;
}

}  // namespace pc
