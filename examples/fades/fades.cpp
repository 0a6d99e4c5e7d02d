/*
 * Loads both pictures before leaving text mode, then alternates them until Esc, which is polled
 * between fades.
 */
#include "examples/fades/fades.h"

#include "examples/common/example.h"
#include "vga/vga.h"

int fades_main(void) {
  t_paleta pal[2];
  t_pvirtual pic[2] = {nullptr, nullptr};
  const char *names[2] = {"dawn.pic", "dusk.pic"};
  for (int i = 0; i < 2; ++i)
    if (!SetPVirtual(&pic[i]) || LoadPic(asset(names[i]), pal[i], pic[i]) != 1) return 1;
  SetMode(0x13);
  DelPal(0);  // start from black: FadeIn does not blacken the screen itself
  for (int i = 0; !esc_pressed(); i ^= 1) {
    // The palette is black here, from DelPal or the last FadeOut, so the change of picture is not
    // seen.
    Flip(pic[i]);
    FadeIn(pal[i]);
    if (wait_or_esc(70)) break;
    if (i == 0) {
      FadeOut();
    } else {
      FadeWhite();
      if (wait_or_esc(35)) break;
      FadeOut();
    }
  }
  SetMode(3);
  for (t_pvirtual &p : pic) FreePVirtual(&p);
  return 0;
}
