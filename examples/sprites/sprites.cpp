/*
 * Composes each frame in work, from a clean copy of back with the ball on top, then flips it after
 * the retrace.
 */
#include "examples/sprites/sprites.h"

#include "examples/common/example.h"
#include "vga/vga.h"

int sprites_main(void) {
  t_sprite ball{};
  t_paleta pal;
  t_pvirtual back = nullptr, work = nullptr;
  if (LoadSprite(asset("ball"), &ball, 4) != 1) return 1;  // ball1.spr to ball4.spr
  if (LoadPal(asset("ball.pal"), pal) != 1 || !SetPVirtual(&back) || !SetPVirtual(&work)) {
    FreeSprite(&ball, 4);
    return 1;
  }
  // The background: stripes 10 rows high in colours 20 and 21, which the ball does not use.
  for (int16_t y = 0; y < 200; y += 10) FillBox(0, y, 319, 9, y / 10 % 2 ? 21 : 20, back);
  SetMode(0x13);
  SetPal(pal);
  // These follow SetPal, which would otherwise overwrite the stripes' two colours.
  SetColor(20, 6, 12, 30);
  SetColor(21, 12, 24, 45);
  int16_t dx = 2, dy = 1;
  ball.x = 10;
  ball.y = 10;
  for (int t = 0; !esc_pressed(); ++t) {
    ball.x = static_cast<int16_t>(ball.x + dx);
    ball.y = static_cast<int16_t>(ball.y + dy);
    // At 24 wide the ball turns at x = 296; the next step to 294 clears the test, so it does not
    // turn twice.
    if (ball.x <= 0 || ball.x + ball.ancho >= 320) dx = static_cast<int16_t>(-dx);
    if (ball.y <= 0 || ball.y + ball.alto >= 200) dy = static_cast<int16_t>(-dy);
    FlipTo(back, work);
    // t 0 to 5 shows the first frame, and t = 24 is back at it.
    PutSprite(ball.x, ball.y, ball.frame[t / 6 % 4], work);  // a new frame every 6 frames
    WaitRetrace();
    Flip(work);
  }
  SetMode(3);
  FreeSprite(&ball, 4);
  FreePVirtual(&back);
  FreePVirtual(&work);
  return 0;
}
