// Single pixels. Kept apart so that the drawing primitives, which put every pixel through
// PutPixel, get it inlined by link-time optimisation.
#include "vga/vga.h"

namespace {
// The offset is a 16-bit quantity, as in the segment it was made for: it cannot leave
// DIR_VGA's 64 KiB.
inline uint16_t offset(int16_t x, int16_t y) {
  return static_cast<uint16_t>((y << 8) + (y << 6) + x);
}
}  // namespace

void PutPixel(int16_t x, int16_t y, unsigned char color, t_pvirtual where) {
  where[offset(x, y)] = color;
}

unsigned char GetPixel(int16_t x, int16_t y, t_pvirtual where) {
  return where[offset(x, y)];
}
