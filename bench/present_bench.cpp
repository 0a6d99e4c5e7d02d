// One present of a 320 x 200 frame in a 960 x 720 window, stage by stage, on whatever display
// DISPLAY names (bench/present.sh starts a private Xvfb): the window's path (indices to pixels
// in one pass, into the window surface, only the rows that changed) beside the path it replaced
// (SDL's software renderer: a 320 x 200 texture, a nearest pre-scale to 960 x 800 and a linear
// copy to 960 x 720) and beside one plain 3x frame through an RGB888 texture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "bench/noise_screen.h"
#include "host/desktop/scaler.h"
#include "host/gif/indexed.h"
#include "pc/compose.h"
#include "pc/vga_device.h"

namespace {

constexpr int kW = 960, kH = 720;

struct Video {
  Video() {
    if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_window = SDL_CreateWindow("present", 0, 0, kW, kH, 0);
    renderer_window = SDL_CreateWindow("renderer", 0, 0, kW, kH, 0);
    surface = surface_window ? SDL_GetWindowSurface(surface_window) : nullptr;
    renderer =
        renderer_window ? SDL_CreateRenderer(renderer_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!surface || !renderer) return;
    source =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    scaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kW, 800);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(scaled, SDL_ScaleModeLinear);
    canvas = host::Canvas{static_cast<std::uint32_t *>(surface->pixels), surface->w, surface->h,
                          surface->pitch / 4};
    state = noise_screen();
    pc::compose(state, frame);
    host::to_indexed(state, indexed);
    ok = source && scaled;
  }
  bool ok = false;
  SDL_Window *surface_window = nullptr, *renderer_window = nullptr;
  SDL_Surface *surface = nullptr;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *source = nullptr, *scaled = nullptr;
  host::Canvas canvas;
  pc::ScreenState state;
  pc::Frame frame;
  host::IndexedPicture indexed;
};

Video &video() {
  static Video v;
  return v;
}

bool ready(benchmark::State &state) {
  if (video().ok) return true;
  state.SkipWithError("no display: run bench/present.sh, or under xvfb-run");
  return false;
}

const host::Rect kWhere{0, 0, kW, kH};

// The window's path: the screen to indices and colours (the mouse pointer drawn in).
void BM_Present_Indexed(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  for (auto _ : state) {
    host::to_indexed(v.state, v.indexed);
    benchmark::DoNotOptimize(v.indexed.pixels.data());
  }
}
BENCHMARK(BM_Present_Indexed)->Unit(benchmark::kMicrosecond);

// Every pixel: the palette turns by one entry, as in colour cycling.
void BM_Present_ScaleWholeScreen(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  host::Scaler s;
  host::IndexedPicture p = v.indexed;
  for (auto _ : state) {
    std::rotate(p.colours.begin(), p.colours.begin() + 1, p.colours.end());
    benchmark::DoNotOptimize(s.draw(p, v.canvas, kWhere, host::Look::kFourThirds, false).size());
  }
}
BENCHMARK(BM_Present_ScaleWholeScreen)->Unit(benchmark::kMicrosecond);

// One new colour: the pixel or so of each row that shows it.
void BM_Present_ScaleOneColour(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  host::Scaler s;
  host::IndexedPicture p = v.indexed;
  for (auto _ : state) {
    p.colours[1] ^= 0x00010101u;
    benchmark::DoNotOptimize(s.draw(p, v.canvas, kWhere, host::Look::kFourThirds, false).size());
  }
}
BENCHMARK(BM_Present_ScaleOneColour)->Unit(benchmark::kMicrosecond);

void BM_Present_SendWholeScreen(benchmark::State &state) {
  if (!ready(state)) return;
  for (auto _ : state) SDL_UpdateWindowSurface(video().surface_window);
}
BENCHMARK(BM_Present_SendWholeScreen)->Unit(benchmark::kMicrosecond);

// A dot moving: two screen rows change, the 7 or 8 window rows that show them are drawn and
// sent.
void BM_Present_ScaleFewRows(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  host::Scaler s;
  host::IndexedPicture p = v.indexed;
  s.draw(p, v.canvas, kWhere, host::Look::kFourThirds, false);
  int x = 0;
  for (auto _ : state) {
    x = (x + 1) % 320;
    p.pixels[100 * 320 + x] ^= 1;
    p.pixels[101 * 320 + x] ^= 1;
    benchmark::DoNotOptimize(s.draw(p, v.canvas, kWhere, host::Look::kFourThirds, false).size());
  }
}
BENCHMARK(BM_Present_ScaleFewRows)->Unit(benchmark::kMicrosecond);

void BM_Present_SendFewRows(benchmark::State &state) {
  if (!ready(state)) return;
  const SDL_Rect rows{0, 360, kW, 8};
  for (auto _ : state) SDL_UpdateWindowSurfaceRects(video().surface_window, &rows, 1);
}
BENCHMARK(BM_Present_SendFewRows)->Unit(benchmark::kMicrosecond);

// The path it replaced, stage by stage; SDL_RenderFlush runs each stage's queued commands.
void BM_Present_Before_Compose(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  for (auto _ : state) {
    pc::compose(v.state, v.frame);
    benchmark::DoNotOptimize(v.frame.pixels.data());
  }
}
BENCHMARK(BM_Present_Before_Compose)->Unit(benchmark::kMicrosecond);

void BM_Present_Before_Upload(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  for (auto _ : state) SDL_UpdateTexture(v.source, nullptr, v.frame.pixels.data(), 320 * 4);
}
BENCHMARK(BM_Present_Before_Upload)->Unit(benchmark::kMicrosecond);

void BM_Present_Before_NearestPrescale(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  for (auto _ : state) {
    SDL_SetRenderTarget(v.renderer, v.scaled);
    SDL_RenderCopy(v.renderer, v.source, nullptr, nullptr);
    SDL_RenderFlush(v.renderer);
  }
  SDL_SetRenderTarget(v.renderer, nullptr);
}
BENCHMARK(BM_Present_Before_NearestPrescale)->Unit(benchmark::kMicrosecond);

void BM_Present_Before_LinearCopy(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  SDL_SetRenderTarget(v.renderer, nullptr);
  for (auto _ : state) {
    SDL_RenderClear(v.renderer);
    SDL_RenderCopy(v.renderer, v.scaled, nullptr, nullptr);
    SDL_RenderFlush(v.renderer);
  }
}
BENCHMARK(BM_Present_Before_LinearCopy)->Unit(benchmark::kMicrosecond);

void BM_Present_Before_RenderPresent(benchmark::State &state) {
  if (!ready(state)) return;
  for (auto _ : state) SDL_RenderPresent(video().renderer);
}
BENCHMARK(BM_Present_Before_RenderPresent)->Unit(benchmark::kMicrosecond);

void BM_Present_Before_Whole(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  for (auto _ : state) {
    pc::compose(v.state, v.frame);
    SDL_UpdateTexture(v.source, nullptr, v.frame.pixels.data(), 320 * 4);
    SDL_SetRenderTarget(v.renderer, v.scaled);
    SDL_RenderCopy(v.renderer, v.source, nullptr, nullptr);
    SDL_SetRenderTarget(v.renderer, nullptr);
    SDL_RenderClear(v.renderer);
    SDL_RenderCopy(v.renderer, v.scaled, nullptr, nullptr);
    SDL_RenderPresent(v.renderer);
  }
}
BENCHMARK(BM_Present_Before_Whole)->Unit(benchmark::kMicrosecond);

// The yardstick: one frame at 3x, 960 x 600, through a plain RGB888 texture.
void BM_Present_Plain3x(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  const SDL_Rect to{0, 60, kW, 600};
  for (auto _ : state) {
    pc::compose(v.state, v.frame);
    SDL_UpdateTexture(v.source, nullptr, v.frame.pixels.data(), 320 * 4);
    SDL_RenderCopy(v.renderer, v.source, nullptr, &to);
    SDL_RenderPresent(v.renderer);
  }
}
BENCHMARK(BM_Present_Plain3x)->Unit(benchmark::kMicrosecond);

// The window's path whole: indices, scaling and sending, with every row new or a few.
void BM_Present_Whole(benchmark::State &state) {
  if (!ready(state)) return;
  Video &v = video();
  host::Scaler s;
  pc::ScreenState screen = v.state;
  host::IndexedPicture p;
  const bool few = state.range(0) == 0;
  int x = 0;
  for (auto _ : state) {
    x = (x + 1) % 320;
    if (few)
      screen.vram[100 * 320 + x] ^= 1;
    else
      screen.dac[1][0] ^= 1;
    host::to_indexed(screen, p);
    std::vector<SDL_Rect> rects;
    for (const auto &[first, last] : s.draw(p, v.canvas, kWhere, host::Look::kFourThirds, false))
      rects.push_back(SDL_Rect{0, first, kW, last - first});
    SDL_UpdateWindowSurfaceRects(v.surface_window, rects.data(), static_cast<int>(rects.size()));
  }
}
BENCHMARK(BM_Present_Whole)->ArgName("whole_screen")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
