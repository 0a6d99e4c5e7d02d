#include "examples/cycling/cycling.h"

#include "examples/common/example.h"
#include "vga/vga.h"

int cycling_main(void) {
  t_paleta pal = {};  // colours 0 to 15 black; the rings use 16 to 79
  for (int i = 0; i < 64; ++i) {
    const int t = i % 32, up = t < 16 ? t * 4 : (31 - t) * 4;  // 0 to 60 and back
    pal[(16 + i) * 3 + 0] = static_cast<signed char>(i < 32 ? up : 63 - up);
    pal[(16 + i) * 3 + 1] = static_cast<signed char>(up / 2);
    pal[(16 + i) * 3 + 2] = static_cast<signed char>(i < 32 ? 63 - up : up);
  }
  SetMode(0x13);
  for (int16_t r = 1; r < 200; ++r)
    Circle(160, 100, r, static_cast<unsigned char>(16 + r / 3 % 64), DIR_VGA);
  SetPal(pal);
  while (!esc_pressed()) {
    RotatePal(pal, 16, 79);  // every ring takes the colour of the one inside it
    WaitRetrace();
    SetPal(pal);
  }
  SetMode(3);
  return 0;
}
