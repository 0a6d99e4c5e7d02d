// Circles, runs, lines and rectangles. Every pixel goes through PutPixel; only Circle clips.
#include <cmath>
#include <cstdint>

#include "vga/vga.h"

namespace {

// Circle's angle steps by 0.005 as a float, so it takes the same 1256 values on every call:
// their cosines and sines are worked out once.
constexpr int kCirclePoints = 1256;

struct Trig {
  double cos[kCirclePoints], sin[kCirclePoints];
  Trig() {
    float angulo = 0;
    for (int k = 0; k < kCirclePoints; ++k) {
      cos[k] = std::cos(static_cast<double>(angulo));
      sin[k] = std::sin(static_cast<double>(angulo));
      angulo = static_cast<float>(angulo + 0.005);
    }
  }
};

const Trig &trig() {
  static const Trig t;
  return t;
}

// A row is radio * sin / 1.2 + cy, truncated. Multiplying by 1 / 1.2 instead of dividing
// gives a value within about 3e-11 of the quotient's at these magnitudes, which can truncate
// differently only next to a whole number: such rows are marked and divided afresh.
constexpr double kInverse12 = 1 / 1.2;
constexpr double kNearWhole = 1e-9;
constexpr int kOff = -1;            // a point off the screen
constexpr int kDivide = INT32_MIN;  // a row to divide afresh

}  // namespace

// All points first, in a loop the compiler can vectorise, then the plotting; built for AVX2
// as well where the processor has it.
__attribute__((target_clones("avx2", "default"))) void Circle(int16_t cx, int16_t cy, int16_t radio,
                                                              unsigned char color,
                                                              t_pvirtual where) {
  const Trig &t = trig();
  int xs[kCirclePoints], ys[kCirclePoints];
  for (int k = 0; k < kCirclePoints; ++k) {
    const int x = static_cast<int>(radio * t.cos[k] + cx);
    const double y = radio * t.sin[k] * kInverse12 + cy;
    const int below = static_cast<int>(y - kNearWhole), above = static_cast<int>(y + kNearWhole);
    const bool on = static_cast<unsigned>(x) < 320 && static_cast<unsigned>(above) < 200;
    xs[k] = x;
    ys[k] = below != above ? kDivide : on ? above : kOff;
  }
  for (int k = 0; k < kCirclePoints; ++k) {
    int y = ys[k];
    if (y < 0) {
      if (y == kOff) continue;
      y = static_cast<int>(radio * t.sin[k] / 1.2 + cy);
      if (y < 0 || y >= 200 || static_cast<unsigned>(xs[k]) >= 320) continue;
    }
    PutPixel(static_cast<int16_t>(xs[k]), static_cast<int16_t>(y), color, where);
  }
}

void LineH(int16_t x, int16_t y, int16_t ancho, unsigned char color, t_pvirtual where) {
  const int16_t last = static_cast<int16_t>(x + ancho);
  for (int i = x; i <= last; ++i) PutPixel(static_cast<int16_t>(i), y, color, where);
}

void LineV(int16_t x, int16_t y, int16_t alto, unsigned char color, t_pvirtual where) {
  const int16_t last = static_cast<int16_t>(y + alto);
  for (int i = y; i <= last; ++i) PutPixel(x, static_cast<int16_t>(i), color, where);
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, unsigned char color, t_pvirtual where) {
  const int16_t u = static_cast<int16_t>(x2 - x1), v = static_cast<int16_t>(y2 - y1);
  const int16_t dx1 = sgn(u), dy1 = sgn(v);
  int16_t dx2 = sgn(u), dy2 = 0;
  int16_t m = static_cast<int16_t>(std::abs(u)), n = static_cast<int16_t>(std::abs(v));
  if (!(m > n)) {
    dx2 = 0;
    dy2 = sgn(v);
    m = static_cast<int16_t>(std::abs(v));
    n = static_cast<int16_t>(std::abs(u));
  }
  // A quarter, not a half: this start decides which pixels lie between the end points.
  int16_t s = static_cast<int16_t>(m >> 2);
  for (int i = 0; i <= m; ++i) {
    PutPixel(x1, y1, color, where);
    s = static_cast<int16_t>(s + n);
    if (s < m) {
      x1 = static_cast<int16_t>(x1 + dx2);
      y1 = static_cast<int16_t>(y1 + dy2);
    } else {
      s = static_cast<int16_t>(s - m);
      x1 = static_cast<int16_t>(x1 + dx1);
      y1 = static_cast<int16_t>(y1 + dy1);
    }
  }
}

void Box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, unsigned char color, t_pvirtual where) {
  const auto ancho = static_cast<int16_t>(x2 - x1), alto = static_cast<int16_t>(y2 - y1);
  LineV(x2, y1, alto, color, where);
  LineV(x1, y1, alto, color, where);
  LineH(x1, y1, ancho, color, where);
  LineH(x1, y2, ancho, color, where);
}

void FillBox(int16_t x, int16_t y, int16_t ancho, int16_t alto, unsigned char color,
             t_pvirtual where) {
  const int16_t last_x = static_cast<int16_t>(x + ancho), last_y = static_cast<int16_t>(y + alto);
  for (int px = x; px <= last_x; ++px)
    for (int py = y; py <= last_y; ++py)
      PutPixel(static_cast<int16_t>(px), static_cast<int16_t>(py), color, where);
}

int16_t sgn(int16_t num) {
  return num > 0 ? 1 : num < 0 ? -1 : 0;
}
