/*
 * Keeps the time of day as a 32-bit tick count in the BIOS data area: interrupt 8 advances it, and
 * interrupt 1Ah reads or sets it. Both share that count and the midnight flag beside it. Dates and
 * clock times go to the real-time clock instead, converted to and from BCD.
 */
#include "bios_timer.h"

#include <cstring>

#include "cpu.h"
#include "flags.h"
#include "interrupts.h"
#include "machine.h"
#include "memory.h"
#include "pic.h"
#include "ports.h"
#include "real_time_clock.h"

namespace pc {
namespace {

constexpr int kTickCount = 0x6C, kMidnight = 0x70;

// One decimal digit per four bits, for 0 to 99: 45 becomes 45h.
std::uint8_t bcd(int v) {
  return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}
int from_bcd(std::uint8_t v) {
  return (v >> 4) * 10 + (v & 15);
}

void set_ticks(std::uint32_t t) {
  std::memcpy(pc_bios_data() + kTickCount, &t, 4);
}

// The tick that reaches kTicksPerDay stores 0 and raises the midnight flag. Interrupt 1Ch is
// called after the count is stored, so a program's handler there reads the new tick; the end of
// interrupt goes out last.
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
    // Reading also clears the midnight flag, so a midnight is reported to one caller only.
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
    // The real-time clock, in BCD: CH hours, CL minutes, DH seconds (DL daylight saving, 0);
    // CH century, CL year, DH month, DL day. A set with a value that is none sets the carry.
    case 0x02: {
      const ClockReading c = clock_read();
      r.h.ch = bcd(c.hour);
      r.h.cl = bcd(c.minute);
      r.h.dh = bcd(c.second);
      r.h.dl = 0;
      set_carry(r, false);
      break;
    }
    case 0x03:
      set_carry(r, !clock_set_time(from_bcd(r.h.ch), from_bcd(r.h.cl), from_bcd(r.h.dh), 0));
      break;
    case 0x04: {
      const ClockReading c = clock_read();
      // The year is split over two bytes: 1994 gives CH 19h and CL 94h.
      r.h.ch = bcd(c.year / 100);
      r.h.cl = bcd(c.year % 100);
      r.h.dh = bcd(c.month);
      r.h.dl = bcd(c.day);
      set_carry(r, false);
      break;
    }
    case 0x05:
      set_carry(r, !clock_set_date(from_bcd(r.h.ch) * 100 + from_bcd(r.h.cl), from_bcd(r.h.dh),
                                   from_bcd(r.h.dl)));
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
  clock_reset();
  pc_bios_data()[kMidnight] = 0;
  m.vectors[0x08] = timer_isr;
  m.vectors[0x1A] = time_of_day_service;
}

}  // namespace pc
