/*
 * Loads the picture before setting the mode, so a failed load returns 1 with the screen mode
 * unchanged.
 */
#include "examples/showpcx/showpcx.h"

#include <stdlib.h>

#include "examples/common/example.h"
#include "vga/vga.h"

int showpcx_main(void) {
  t_paleta pal;
  unsigned char *picture = nullptr;
  if (CargaPcx(asset("rings.pcx"), pal, &picture) != 1) return 1;
  SetMode(0x13);
  SetPal(pal);
  PutImageCenter(picture, DIR_VGA);  // 201 x 121: at (59, 39)
  while (!wait_or_esc(1)) {
  }
  SetMode(3);
  free(picture);
  return 0;
}
