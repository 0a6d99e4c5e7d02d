/*
 * Draws the top-left part of a picture in mode 0x13 until Esc; the picture reaches show_main
 * through a file-level pointer, as that function takes no arguments.
 */
#include "show.h"

#include <algorithm>

#include "host/desktop/desktop.h"
#include "pc/console.h"
#include "vga/vga.h"

namespace vgapic {
namespace {

const Picture *shown = nullptr;

int show_main(void) {
  const int w = std::min(shown->width, 320), h = std::min(shown->height, 200);
  std::vector<unsigned char> block(4 + static_cast<std::size_t>(w) * h);
  // Sizes go low byte first: a width of 320 is stored as 64, 1. Height never exceeds 200, so
  // block[3] keeps the vector's zero.
  block[0] = static_cast<unsigned char>(w);
  block[1] = static_cast<unsigned char>(w >> 8);
  block[2] = static_cast<unsigned char>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) block[4 + y * w + x] = shown->at(x, y);
  t_paleta pal;
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<signed char>(to_6bit(shown->rgb[i]));
  SetMode(0x13);
  SetPal(pal);
  PutImageCenter(block.data(), DIR_VGA);
  while (getch() != 27) {
  }
  SetMode(3);
  return 0;
}

}  // namespace

Status show(const Picture &pic, const char *title) {
  shown = &pic;
  const int status = desktop_run(title, show_main);
  shown = nullptr;
  // Any other nonzero result is passed on unchanged as the status.
  if (status == DESKTOP_NO_DISPLAY) return kNoWindow;
  return status == 0 ? kOk : static_cast<Status>(status);
}

}  // namespace vgapic
