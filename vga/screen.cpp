// The screen and off-screen buffers.
#include <cstdlib>
#include <cstring>

#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "vga/vga.h"

t_pvirtual DIR_VGA = pc_segment_a000;

void SetMode(char mode) {
  pc_regs r{};
  r.h.ah = 0x00;
  r.h.al = static_cast<uint8_t>(mode);
  pc_int(0x10, &r);
}

void Cls(unsigned char color, t_pvirtual where) {
  std::memset(where, color, 64000);
}

// The whole 64 KiB a 16-bit offset reaches: the 64000 bytes of the screen and the rest of the
// segment, so that no pixel offset leaves the block.
t_pvirtual SetPVirtual(t_pvirtual *pv) {
  *pv = static_cast<t_pvirtual>(std::calloc(65536, 1));
  return *pv;
}

void FreePVirtual(t_pvirtual *pv) {
  std::free(*pv);
  *pv = nullptr;
}

void Flip(t_pvirtual source) {
  std::memmove(DIR_VGA, source, 64000);
}

void FlipTo(t_pvirtual source, t_pvirtual where) {
  std::memmove(where, source, 64000);
}

void WaitRetrace(void) {
  while (!(inportb(0x3DA) & 0x08)) {
  }
  while (inportb(0x3DA) & 0x08) {
  }
}

void WaitRetraceN(int16_t n) {
  for (int16_t i = 0; i < n; ++i) WaitRetrace();
}
