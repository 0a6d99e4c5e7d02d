#include "dos_services.h"

#include "cpu.h"
#include "machine.h"

namespace pc {
namespace {

void dos_isr() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  pc_regs &r = *pc_isr_regs();
  switch (r.h.ah) {
    case 0x25:  // set vector AL to DS:DX
      m.vectors[r.h.al] = r.ptr.code;
      break;
    case 0x35:  // get vector AL into ES:BX
      r.ptr.code = m.vectors[r.h.al];
      break;
    case 0x4C:  // end the program with status AL
      throw ProgramExit{r.h.al};
    default:
      break;
  }
}

}  // namespace

void install_dos_services(Machine &m) {
  m.vectors[0x21] = dos_isr;
}

}  // namespace pc
