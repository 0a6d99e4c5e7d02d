// Circles, runs, lines and rectangles. Every pixel but Circle's goes through PutPixel; only
// Circle clips.
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "vga/vga.h"

namespace {

// Circle's angle steps by 0.005 as a float, so it takes the same 1256 values on every call:
// their cosines and sines are worked out once, in double for the exact points and in single
// precision (the sine already over 1.2) for a quick first estimate of them.
constexpr int kCirclePoints = 1256;

struct Trig {
  alignas(32) double cos[kCirclePoints];
  alignas(32) double sin[kCirclePoints];
  alignas(32) float cos_f[kCirclePoints];
  alignas(32) float sin12_f[kCirclePoints];
  Trig() {
    float angulo = 0;
    for (int k = 0; k < kCirclePoints; ++k) {
      cos[k] = std::cos(static_cast<double>(angulo));
      sin[k] = std::sin(static_cast<double>(angulo));
      cos_f[k] = static_cast<float>(cos[k]);
      sin12_f[k] = static_cast<float>(sin[k] / 1.2);
      angulo = static_cast<float>(angulo + 0.005);
    }
  }
};

const Trig &trig() {
  static const Trig t;
  return t;
}

// A point exactly as defined: radio * cos + cx and radio * sin / 1.2 + cy, in double, each
// truncated toward zero.
inline int point_x(const Trig &t, int k, int radio, int cx) {
  return static_cast<int>(radio * t.cos[k] + cx);
}
inline int point_y(const Trig &t, int k, int radio, int cy) {
  return static_cast<int>(radio * t.sin[k] / 1.2 + cy);
}

// Every point's byte offset into `off`, or -1 for a point off the screen.
using Offsets = void (*)(const Trig &t, int radio, int cx, int cy, int32_t *off);

// Multiplying by 1 / 1.2 instead of dividing gives a value within about 3e-11 of the
// quotient's at these magnitudes, which can truncate differently only next to a whole number:
// such rows are divided afresh.
void offsets_plain(const Trig &t, int radio, int cx, int cy, int32_t *off) {
  constexpr double kInverse12 = 1 / 1.2, kNearWhole = 1e-9;
  for (int k = 0; k < kCirclePoints; ++k) {
    const int x = point_x(t, k, radio, cx);
    const double y = radio * t.sin[k] * kInverse12 + cy;
    int row = static_cast<int>(y + kNearWhole);
    if (row != static_cast<int>(y - kNearWhole)) row = point_y(t, k, radio, cy);
    const bool on = static_cast<unsigned>(x) < 320 && static_cast<unsigned>(row) < 200;
    off[k] = on ? row * 320 + x : -1;
  }
}

#if defined(__x86_64__)
// Eight points at a time in single precision. Each coordinate is bracketed: worked out with
// `band` below and above, where band exceeds the single-precision error several times over,
// so that when both ends truncate alike the exact point truncates so too. A group of eight
// with a point that close to a whole number is worked out exactly instead: the first group
// always (angle 0 lands on whole numbers), any other one rarely.
__attribute__((target("avx2,fma"))) void offsets_avx2(const Trig &t, int radio, int cx, int cy,
                                                      int32_t *off) {
  const float band =
      static_cast<float>(2 * std::abs(radio) + std::abs(cx) + std::abs(cy) + 1) * 0x1p-21f;
  const __m256 r = _mm256_set1_ps(static_cast<float>(radio));
  const __m256 x_lo = _mm256_set1_ps(static_cast<float>(cx) - band);
  const __m256 x_hi = _mm256_set1_ps(static_cast<float>(cx) + band);
  const __m256 y_lo = _mm256_set1_ps(static_cast<float>(cy) - band);
  const __m256 y_hi = _mm256_set1_ps(static_cast<float>(cy) + band);
  const __m256i last_x = _mm256_set1_epi32(319), last_y = _mm256_set1_epi32(199);
  static_assert(kCirclePoints % 8 == 0);
  for (int k = 0; k < kCirclePoints; k += 8) {
    const __m256 c = _mm256_load_ps(t.cos_f + k), s = _mm256_load_ps(t.sin12_f + k);
    __m256i xi = _mm256_cvttps_epi32(_mm256_fmadd_ps(r, c, x_lo));
    __m256i yi = _mm256_cvttps_epi32(_mm256_fmadd_ps(r, s, y_lo));
    const __m256i same =
        _mm256_and_si256(_mm256_cmpeq_epi32(xi, _mm256_cvttps_epi32(_mm256_fmadd_ps(r, c, x_hi))),
                         _mm256_cmpeq_epi32(yi, _mm256_cvttps_epi32(_mm256_fmadd_ps(r, s, y_hi))));
    if (_mm256_movemask_epi8(same) != -1) {
      alignas(32) int32_t xs[8], ys[8];
      for (int j = 0; j < 8; ++j) {
        xs[j] = point_x(t, k + j, radio, cx);
        ys[j] = point_y(t, k + j, radio, cy);
      }
      xi = _mm256_load_si256(reinterpret_cast<const __m256i *>(xs));
      yi = _mm256_load_si256(reinterpret_cast<const __m256i *>(ys));
    }
    const __m256i o =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(yi, 8), _mm256_slli_epi32(yi, 6)), xi);
    // Compared unsigned: a negative coordinate is off too.
    const __m256i on = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(xi, last_x), xi),
                                        _mm256_cmpeq_epi32(_mm256_min_epu32(yi, last_y), yi));
    _mm256_store_si256(reinterpret_cast<__m256i *>(off + k),
                       _mm256_or_si256(o, _mm256_xor_si256(on, _mm256_set1_epi32(-1))));
  }
}
#endif

// Chosen once for the processor at hand, with no help from the loader: the same code for every
// compiler and sanitizer.
Offsets choose_offsets() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return offsets_avx2;
#endif
  return offsets_plain;
}

}  // namespace

// The points' offsets first, then the plotting: without a test per point when the whole circle
// is on the screen.
void Circle(int16_t cx, int16_t cy, int16_t radio, unsigned char color, t_pvirtual where) {
  static const Offsets offsets = choose_offsets();
  alignas(32) int32_t off[kCirclePoints];
  offsets(trig(), radio, cx, cy, off);
  // Across at most |radio| columns and |radio| / 1.2 rows from the centre, whatever the rounding.
  const int across = std::abs(radio), down = across * 5 / 6 + 1;
  if (cx - across >= 0 && cx + across < 320 && cy - down >= 0 && cy + down < 200) {
#pragma GCC unroll 8
    for (const int32_t o : off) where[o] = color;
  } else {
    for (const int32_t o : off)
      if (o >= 0) where[o] = color;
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
