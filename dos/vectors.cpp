// The vector table through DOS's services (interrupt 21h AH 25h and 35h), as the compilers'
// libraries reached it.
#include "dos.h"
#include "pc/interrupts.h"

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
