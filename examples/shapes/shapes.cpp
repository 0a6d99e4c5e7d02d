#include "examples/shapes/shapes.h"

#include <cmath>

#include "examples/common/example.h"
#include "vga/vga.h"

int shapes_main(void) {
  t_pvirtual buf = nullptr;
  if (!SetPVirtual(&buf)) return 1;
  SetMode(0x13);
  for (int t = 0; !esc_pressed(); ++t) {
    Cls(0, buf);
    // A star of lines turning about the centre, its rows shrunk as Circle's are: the 4:3
    // screen shows its pixels 1.2 times as tall as wide.
    for (int k = 0; k < 12; ++k) {
      const double a = t * 0.02 + k * M_PI / 6;
      Line(160, 100, static_cast<int16_t>(std::lround(160 + 90 * std::cos(a))),
           static_cast<int16_t>(std::lround(100 + 90 * std::sin(a) / 1.2)),
           static_cast<unsigned char>(32 + k), buf);
    }
    // A circle that grows and shrinks, boxes that slide.
    Circle(160, 100, static_cast<int16_t>(40 + 30 * std::sin(t * 0.05)), 15, buf);
    const int16_t x = static_cast<int16_t>(10 + (t * 2) % 260);
    FillBox(x, 10, 39, 19, 40, buf);
    Box(x, 10, x + 39, 29, 15, buf);
    FillBox(static_cast<int16_t>(270 - (t * 2) % 260), 170, 39, 19, 44, buf);
    LineH(0, 199, 319, 7, buf);
    LineV(0, 0, 199, 7, buf);
    WaitRetrace();
    Flip(buf);  // just after the retrace: the whole picture changes at once
  }
  SetMode(3);
  FreePVirtual(&buf);
  return 0;
}
