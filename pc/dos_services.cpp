#include "dos_services.h"

#include "conventional_memory.h"
#include "cpu.h"
#include "flags.h"
#include "machine.h"
#include "real_time_clock.h"

namespace pc {
namespace {

const void *dta = nullptr;  // the disk transfer address; PSP:80h at the start

void date_time(pc_regs &r) {
  switch (r.h.ah) {
    case 0x2A: {  // CX year, DH month, DL day, AL day of the week (0 Sunday)
      const ClockReading c = clock_read();
      r.x.cx = static_cast<std::uint16_t>(c.year);
      r.h.dh = static_cast<std::uint8_t>(c.month);
      r.h.dl = static_cast<std::uint8_t>(c.day);
      r.h.al = static_cast<std::uint8_t>(c.weekday);
      break;
    }
    case 0x2B:  // AL 0 when set, FFh for a date that is none
      r.h.al = clock_set_date(r.x.cx, r.h.dh, r.h.dl) ? 0 : 0xFF;
      break;
    case 0x2C: {  // CH hour, CL minute, DH second, DL hundredths
      const ClockReading c = clock_read();
      r.h.ch = static_cast<std::uint8_t>(c.hour);
      r.h.cl = static_cast<std::uint8_t>(c.minute);
      r.h.dh = static_cast<std::uint8_t>(c.second);
      r.h.dl = static_cast<std::uint8_t>(c.hundredths);
      break;
    }
    case 0x2D:
      r.h.al = clock_set_time(r.h.ch, r.h.cl, r.h.dh, r.h.dl) ? 0 : 0xFF;
      break;
    default:
      break;
  }
}

void dos_isr() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  pc_regs &r = *pc_isr_regs();
  if (dos_console(r) || dos_memory(r)) return;
  switch (r.h.ah) {
    case 0x19:  // the current drive: C:
      r.h.al = 2;
      break;
    case 0x1A:  // the disk transfer address := DS:DX
      dta = r.ptr.data;
      break;
    case 0x2F:  // ES:BX := the disk transfer address
      r.ptr.data = dta;
      break;
    case 0x25:  // set vector AL to DS:DX
      m.vectors[r.h.al] = r.ptr.code;
      break;
    case 0x2A:
    case 0x2B:
    case 0x2C:
    case 0x2D:
      date_time(r);
      break;
    case 0x30:  // the version: DOS 5.0 of Microsoft's (BH FFh), no serial number
      r.x.ax = 0x0005;
      r.x.bx = 0xFF00;
      r.x.cx = 0;
      break;
    case 0x35:  // get vector AL into ES:BX
      r.ptr.code = m.vectors[r.h.al];
      break;
    case 0x4C:  // end the program with status AL
      throw ProgramExit{r.h.al};
    case 0x62:  // BX := the program's PSP
      r.x.bx = kPspSegment;
      break;
    default:
      break;
  }
}

}  // namespace

void install_dos_services(Machine &m) {
  install_dos_memory();
  reset_dos_console();
  dta = pc_conventional() + kPspSegment * 16 + 0x80;
  m.vectors[0x21] = dos_isr;
}

}  // namespace pc
