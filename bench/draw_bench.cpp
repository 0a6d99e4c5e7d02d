// The drawing primitives into an off-screen buffer, beside Allegro 4 drawing into an 8-bit
// 320 x 200 memory bitmap where it is installed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "vga/vga.h"

#ifdef VGAKIT_HAVE_ALLEGRO
#include <cerrno>
#include <cstdlib>
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>
#endif

namespace {

// Owns one drawing buffer for the length of a benchmark. SetPVirtual takes the address of p
// because it sets the pointer itself, and the destructor hands the same address to FreePVirtual
// once run() is done.
struct Screen {
  Screen() { SetPVirtual(&p); }
  ~Screen() { FreePVirtual(&p); }
  t_pvirtual p = nullptr;
};

// Each shape is drawn again and again in a changing colour, so no store can be dropped.
template <typename Draw>
void run(benchmark::State &state, Draw draw, int64_t pixels) {
  Screen s;
  unsigned char c = 0;
  for (auto _ : state) {
    draw(++c, s.p);
    // Making the pointer visible and then clobbering memory forces the compiler to treat the drawn
    // bytes as read, so every pass does its stores.
    benchmark::DoNotOptimize(s.p);
    benchmark::ClobberMemory();
  }
  // Counting pixels rather than calls lets the items-per-second rates of shapes of different sizes
  // be compared.
  state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_LineH100(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { LineH(110, 100, 99, c, w); }, 100);
}
void BM_LineVFull(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { LineV(160, 0, 199, c, w); }, 200);
}
void BM_FillBoxScreen(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { FillBox(0, 0, 319, 199, c, w); }, 64000);
}
// The longer side decides the count: x goes from 0 to 319, which gives one pixel a column, 320 in
// all.
void BM_LineCorners(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { Line(0, 0, 319, 199, c, w); }, 320);
}
void BM_Circle50(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { Circle(160, 100, 50, c, w); }, 1256);
}

// Circles of every radius from 1 to 90 in turn, so no two calls in a row share a radius.
void BM_CircleRadii(benchmark::State &st) {
  // r lives outside the lambda and is captured by reference, so it carries over between calls: 0
  // gives 1, 89 gives 90, and 90 wraps to 1.
  int16_t r = 0;
  run(
      st, [&](unsigned char c, t_pvirtual w) { Circle(160, 100, r = r % 90 + 1, c, w); }, 1256);
}

// The plotting alone: Circle(160, 100, 50)'s 1256 points, worked out beforehand.
void BM_PutPixel1256(benchmark::State &st) {
  std::vector<int16_t> xs, ys;
  // The angle is rounded back to float after each step, and that rounding takes part in where the
  // points fall. Dividing by 1.2 flattens the circle: y runs from 58 to 141 while x runs from 110
  // to 210.
  float angulo = 0;
  do {
    xs.push_back(static_cast<int16_t>(50 * std::cos(static_cast<double>(angulo)) + 160));
    ys.push_back(static_cast<int16_t>(50 * std::sin(static_cast<double>(angulo)) / 1.2 + 100));
    angulo = static_cast<float>(angulo + 0.005);
  } while (angulo < 6.28);
  run(
      st,
      [&](unsigned char c, t_pvirtual w) {
        for (std::size_t k = 0; k < xs.size(); ++k) PutPixel(xs[k], ys[k], c, w);
      },
      static_cast<int64_t>(xs.size()));
}

// The yardstick for BM_FillBoxScreen: the same 64000 bytes set by one library call.
void BM_Memset64000(benchmark::State &st) {
  run(
      st, [](unsigned char c, t_pvirtual w) { std::memset(w, c, 64000); }, 64000);
}

BENCHMARK(BM_LineH100);
BENCHMARK(BM_LineVFull);
BENCHMARK(BM_FillBoxScreen);
BENCHMARK(BM_LineCorners);
BENCHMARK(BM_Circle50);
BENCHMARK(BM_CircleRadii);
BENCHMARK(BM_PutPixel1256);
BENCHMARK(BM_Memset64000);

#ifdef VGAKIT_HAVE_ALLEGRO
template <typename Draw>
void run_allegro(benchmark::State &state, Draw draw, int64_t pixels) {
  // Runs once, at the first Allegro benchmark, and later ones reuse the result. The colour depth
  // must be set before create_bitmap, which makes bitmaps of the current depth.
  static const bool ready = [] {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    return true;
  }();
  if (!ready) {
    state.SkipWithError("Allegro did not start");
    return;
  }
  BITMAP *bmp = create_bitmap(320, 200);
  int c = 0;
  for (auto _ : state) {
    // The mask keeps the colour within 8 bits: 255 is followed by 0.
    draw(bmp, ++c & 255);
    benchmark::DoNotOptimize(bmp->line[0]);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(bmp);
  state.SetItemsProcessed(state.iterations() * pixels);
}

// Both ends are drawn, so 110 to 209 is 100 pixels.
void BM_Allegro_hline100(benchmark::State &st) {
  run_allegro(
      st, [](BITMAP *b, int c) { hline(b, 110, 100, 209, c); }, 100);
}
void BM_Allegro_vlineFull(benchmark::State &st) {
  run_allegro(
      st, [](BITMAP *b, int c) { vline(b, 160, 0, 199, c); }, 200);
}
void BM_Allegro_rectfillScreen(benchmark::State &st) {
  run_allegro(
      st, [](BITMAP *b, int c) { rectfill(b, 0, 0, 319, 199, c); }, 64000);
}
void BM_Allegro_lineCorners(benchmark::State &st) {
  run_allegro(
      st, [](BITMAP *b, int c) { line(b, 0, 0, 319, 199, c); }, 320);
}
// Counts one item a circle where BM_Circle50 counts 1256, so compare the two by time per call.
void BM_Allegro_circle50(benchmark::State &st) {
  run_allegro(
      st, [](BITMAP *b, int c) { circle(b, 160, 100, 50, c); }, 1);
}

BENCHMARK(BM_Allegro_hline100);
BENCHMARK(BM_Allegro_vlineFull);
BENCHMARK(BM_Allegro_rectfillScreen);
BENCHMARK(BM_Allegro_lineCorners);
BENCHMARK(BM_Allegro_circle50);
#endif

}  // namespace
