#include "examples/cycling/cycling.h"

#include <initializer_list>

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
  // Out to the corners (Circle clips), each ring drawn again one pixel to the right: circles
  // of neighbouring radii alone leave pixels between them that none of them covers.
  for (int16_t r = 1; r <= 200; ++r)
    for (int16_t x : {160, 161})
      Circle(x, 100, r, static_cast<unsigned char>(16 + r / 3 % 64), DIR_VGA);
  // Circle's angle stops just short of a full turn, which at large radii leaves the row above
  // the centre open on the right: it takes the colour of the row below.
  for (int16_t x = 160; x < 320; ++x)
    if (GetPixel(x, 99, DIR_VGA) == 0) PutPixel(x, 99, GetPixel(x, 100, DIR_VGA), DIR_VGA);
  SetPal(pal);
  while (!esc_pressed()) {
    RotatePal(pal, 16, 79);  // every ring takes the colour of the one inside it
    WaitRetrace();
    SetPal(pal);
  }
  SetMode(3);
  return 0;
}
