// The vector table as programs reach it: interrupt 21h, AH 35h and 25h.
#pragma once

#include <cstdint>

#include "pc/interrupts.h"

inline pc_isr get_vector(std::uint8_t n) {
  pc_regs r{};
  r.h.ah = 0x35;
  r.h.al = n;
  pc_int(0x21, &r);
  return r.ptr.code;
}

inline void set_vector(std::uint8_t n, pc_isr isr) {
  pc_regs r{};
  r.h.ah = 0x25;
  r.h.al = n;
  r.ptr.code = isr;
  pc_int(0x21, &r);
}
