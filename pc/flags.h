// The flags that services answer in: the carry for an error, the zero flag for "nothing there".
// Both are kept in `flags` as the CPU has them; `cflag` mirrors the carry, as the compilers'
// REGS have it.
#pragma once

#include "interrupts.h"

namespace pc {

inline void set_carry(pc_regs &r, bool on) {
  r.x.cflag = on;
  r.x.flags = static_cast<std::uint16_t>(on ? r.x.flags | 0x01 : r.x.flags & ~0x01);
}
inline void set_zero(pc_regs &r, bool on) {
  r.x.flags = static_cast<std::uint16_t>(on ? r.x.flags | 0x40 : r.x.flags & ~0x40);
}

}  // namespace pc
