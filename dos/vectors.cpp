// The vector table through DOS's services (interrupt 21h AH 25h and 35h), as the compilers'
// libraries reached it.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dos.h"
#include "pc/interrupts.h"
#include "vgakit_dos/intpack.h"
#include "vgakit_dos/isr_args.h"

namespace {

int (*break_handler)(void) = nullptr;

void break_isr() {
  if (break_handler && break_handler() == 0) {
    pc_regs r{};
    r.x.ax = 0x4C00 | 0xFF;  // ended by Ctrl-Break
    pc_int(0x21, &r);
  }
}

}  // namespace

extern "C" {

// getvect and _dos_getvect, by the names the C++ programs' inline ones call them by.
void (*vgakit_dos_dos_getvect(unsigned n))(void) {
  pc_regs r{};
  r.h.ah = 0x35;
  r.h.al = static_cast<unsigned char>(n);
  pc_int(0x21, &r);
  return r.ptr.code;
}

void _dos_setvect(unsigned n, void (*handler)(void)) {
  pc_regs r{};
  r.h.ah = 0x25;
  r.h.al = static_cast<unsigned char>(n);
  r.ptr.code = handler;
  pc_int(0x21, &r);
}

void (*vgakit_dos_getvect(int n))(void) {
  return vgakit_dos_dos_getvect(static_cast<unsigned>(n));
}

void setvect(int n, void (*handler)(void)) {
  _dos_setvect(static_cast<unsigned>(n), handler);
}

unsigned vgakit_dos_isr_reg(int reg) {
  const pc_regs &r = *pc_isr_regs();
  const unsigned short values[] = {r.x.ax, r.x.bx, r.x.cx, r.x.dx, r.x.si, r.x.di,   0,
                                   0,      0,      0,      0,      0,      r.x.flags};
  return reg >= 0 && reg <= VGAKIT_DOS_REG_FLAGS ? values[reg] : 0;
}

// What the handler left in its parameters goes back into the registers; segments, BP, SP, IP
// and CS are not the PC's.
void vgakit_dos_isr_store(struct vgakit_dos_isr_args *args) {
  pc_regs &r = *pc_isr_regs();
  std::uint16_t *const words[] = {&r.x.ax, &r.x.bx, &r.x.cx, &r.x.dx, &r.x.si, &r.x.di};
  for (int i = 0; i < args->count; ++i) {
    unsigned value = 0;
    std::memcpy(&value, args->at[i], std::min<std::size_t>(args->size[i], sizeof value));
    if (args->reg[i] <= VGAKIT_DOS_REG_DI)
      *words[args->reg[i]] = static_cast<std::uint16_t>(value);
    else if (args->reg[i] == VGAKIT_DOS_REG_FLAGS)
      r.x.flags = static_cast<std::uint16_t>(value), r.x.cflag = value & 1;
  }
}

void vgakit_dos_intpack_load(union INTPACK *p) {
  const pc_regs &r = *pc_isr_regs();
  *p = {};
  p->x.eax = r.x.ax;
  p->x.ebx = r.x.bx;
  p->x.ecx = r.x.cx;
  p->x.edx = r.x.dx;
  p->x.esi = r.x.si;
  p->x.edi = r.x.di;
  p->x.flags = r.x.flags;
}

void vgakit_dos_intpack_store(union INTPACK **p) {
  pc_regs &r = *pc_isr_regs();
  r.x.ax = (*p)->w.ax;
  r.x.bx = (*p)->w.bx;
  r.x.cx = (*p)->w.cx;
  r.x.dx = (*p)->w.dx;
  r.x.si = (*p)->w.si;
  r.x.di = (*p)->w.di;
  r.x.flags = static_cast<std::uint16_t>((*p)->x.flags);
  r.x.cflag = (*p)->x.flags & 1;
}

void vgakit_dos_chain(void (*handler)(void)) {
  if (handler) handler();
}

void disable(void) {
  pc_disable();
}
void enable(void) {
  pc_enable();
}
void _disable(void) {
  pc_disable();
}
void _enable(void) {
  pc_enable();
}

void ctrlbrk(int (*handler)(void)) {
  break_handler = handler;
  _dos_setvect(0x23, break_isr);
}

}  // extern "C"
