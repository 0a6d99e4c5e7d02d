/*
 * Fills a grid of blocks, then overwrites single pixels, so the marks must be drawn after the
 * blocks.
 */
#include "pattern/pattern.h"

#include "pc/console.h"
#include "vga/vga.h"

int pattern_main(void) {
  SetMode(0x13);
  for (int c = 0; c < 256; ++c)
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x)
        PutPixel(static_cast<int16_t>(c % 16 * 20 + x), static_cast<int16_t>(c / 16 * 12 + y),
                 static_cast<unsigned char>(c), DIR_VGA);
  // The grid ends at row 191; the bottom marks lie below it.
  const int16_t marks[5][2] = {{0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 100}};
  for (const auto &m : marks) PutPixel(m[0], m[1], 15, DIR_VGA);
  PutPixel(15 * 20 + 10, 6, 0, DIR_VGA);
  getch();
  SetMode(3);
  return 0;
}
