// The palette: the DAC's 256 entries, one at a time or all at once, the fades and the rotation
// of a range in memory. Every entry access writes its index afresh and never relies on the DAC
// stepping on by itself.
#include "pc/ports.h"
#include "vga/vga.h"

namespace {

constexpr unsigned short kDacReadIndex = 0x3C7;
constexpr unsigned short kDacWriteIndex = 0x3C8;
constexpr unsigned short kDacData = 0x3C9;

// One fade: 64 passes of changing every byte by at most one, waiting for the retrace and
// showing the result. 64, not 63, so every fade lasts the same 64 frames.
template <typename Step>
void Fade(signed char *pal, Step step) {
  for (int16_t y = 0; y < 64; ++y) {
    for (int16_t x = 0; x < 768; ++x) step(pal[x], x);
    WaitRetrace();
    SetPal(pal);
  }
}

}  // namespace

void SetColor(unsigned char color, signed char r, signed char g, signed char b) {
  outportb(kDacWriteIndex, color);
  outportb(kDacData, static_cast<unsigned char>(r));
  outportb(kDacData, static_cast<unsigned char>(g));
  outportb(kDacData, static_cast<unsigned char>(b));
}

void GetColor(unsigned char color, signed char *r, signed char *g, signed char *b) {
  outportb(kDacReadIndex, color);
  *r = static_cast<signed char>(inportb(kDacData));
  *g = static_cast<signed char>(inportb(kDacData));
  *b = static_cast<signed char>(inportb(kDacData));
}

void SetPal(const signed char *pal) {
  for (int i = 0; i < 256; ++i)
    SetColor(static_cast<unsigned char>(i), pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]);
}

void GetPal(signed char *pal) {
  for (int i = 0; i < 256; ++i)
    GetColor(static_cast<unsigned char>(i), &pal[3 * i], &pal[3 * i + 1], &pal[3 * i + 2]);
}

void DelPal(unsigned char color) {
  const auto c = static_cast<signed char>(color);
  for (int i = 0; i < 256; ++i) SetColor(static_cast<unsigned char>(i), c, c, c);
}

void FadeOut(void) {
  t_paleta pal;
  GetPal(pal);
  Fade(pal, [](signed char &v, int16_t) {
    if (v > 0) --v;
  });
}

void FadeIn(const signed char *paleta) {
  t_paleta pal = {};
  Fade(pal, [paleta](signed char &v, int16_t x) {
    if (v < paleta[x]) ++v;
  });
}

void FadeWhite(void) {
  t_paleta pal;
  GetPal(pal);
  Fade(pal, [](signed char &v, int16_t) {
    if (v < 63) ++v;
  });
}

void RotatePal(signed char *pal, int16_t first, int16_t last) {
  if (first == last) return;
  const signed char r = pal[3 * last], g = pal[3 * last + 1], b = pal[3 * last + 2];
  // Entry k takes its neighbour on the side of `first`, walking from `last` toward it.
  const int16_t step = first < last ? -1 : 1;
  for (int16_t k = last; k != first; k += step)
    for (int c = 0; c < 3; ++c) pal[3 * k + c] = pal[3 * (k + step) + c];
  pal[3 * first] = r;
  pal[3 * first + 1] = g;
  pal[3 * first + 2] = b;
}
