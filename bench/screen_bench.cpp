// The screen layer and the display's composition against the plain operations they stand on.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/noise_screen.h"
#include "host/headless/headless.h"
#include "pc/compose.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "vga/vga.h"

namespace {

void BM_ComposeMode13h(benchmark::State &state) {
  const pc::ScreenState s = noise_screen();
  pc::Frame f;
  for (auto _ : state) {
    pc::compose(s, f);
    benchmark::DoNotOptimize(f.pixels.data());
  }
}
BENCHMARK(BM_ComposeMode13h);

// The floor: 64000 look-ups through a 256-entry table, one byte at a time.
void BM_PlainLookupLoop(benchmark::State &state) {
  const pc::ScreenState s = noise_screen();
  std::uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010101);
  std::vector<std::uint32_t> out(64000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(lut);
    for (int i = 0; i < 64000; ++i) out[i] = lut[s.vram[i]];
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainLookupLoop);

// A frame from the machine as the retrace takes it (the planes take the window's stores, the
// scan of video memory, then the colours), with noise in every byte of video memory: mode 13h as
// the BIOS sets it, and the same memory unchained as 320 x 240 (Mode X). Target: a Mode X frame
// within 2x a mode 13h frame.
void noise_memory(std::uint32_t seed = 0) {
  std::uint32_t x = 12345 + seed;
  for (auto &b : pc_segment_a000) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 16);
}

void crtc(std::uint8_t index, std::uint8_t value) {
  outportb(0x3D4, index);
  outportb(0x3D5, value);
}

void mode_x() {
  outportb(0x3C4, 4);
  outportb(0x3C5, 0x06);
  crtc(0x14, 0x00);
  crtc(0x17, 0xE3);
  crtc(0x11, 0x0E);
  static const std::uint16_t timing[] = {0x0D06, 0x3E07, 0x4109, 0xEA10,
                                         0xAC11, 0xDF12, 0xE715, 0x0616};
  for (std::uint16_t t : timing)
    crtc(static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t >> 8));
}

// Seconds per frame over `n` frames.
double frames(int n) {
  pc::Machine &m = pc::Machine::get();
  pc::ScreenState s;
  pc::Frame f;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    m.vga.flush();
    pc::capture(m, false, s);
    pc::compose(s, f);
    benchmark::DoNotOptimize(f.pixels.data());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_FrameModeXAgainstMode13h(benchmark::State &state) {
  for (auto _ : state) {
    SetMode(0x13);
    noise_memory();
    const double chained = frames(2000);
    mode_x();
    noise_memory();  // plain stores into the window, taken by the planes at the next frame
    const double unchained = frames(2000);
    SetMode(3);
    const double ratio = unchained / chained;
    state.counters["mode13h_us"] = chained * 1e6;
    state.counters["modex_us"] = unchained * 1e6;
    state.counters["ratio"] = ratio;
    if (ratio > 2)
      std::fprintf(stderr, "missed: a Mode X frame took %.2fx a mode 13h frame (target 2x)\n",
                   ratio);
  }
}
BENCHMARK(BM_FrameModeXAgainstMode13h)->Iterations(1)->Unit(benchmark::kMillisecond);

// Unchained, a change of the map mask from one plane to all four and back (a page cleared, then
// sprites drawn plane by plane), with noise in every plane: the window's view made again twice.
void BM_MapMaskAllPlanesAndBack(benchmark::State &state) {
  SetMode(0x13);
  mode_x();
  for (int p = 0; p < 4; ++p) {
    outportb(0x3C4, 2);
    outportb(0x3C5, static_cast<std::uint8_t>(1 << p));
    noise_memory(static_cast<std::uint32_t>(p));
  }
  for (auto _ : state) {
    outportb(0x3C5, 0x0F);
    outportb(0x3C5, 0x01);
  }
  SetMode(3);
}
BENCHMARK(BM_MapMaskAllPlanesAndBack);

// Page flips through the start address on the headless host: each written after a retrace, the
// display's next frame must show it. Target: every flip in the frame it was latched in.
int g_flips = 0;

int flipping() {
  SetMode(0x13);
  outportb(0x3C4, 4);
  outportb(0x3C5, 0x06);
  crtc(0x14, 0x00);
  crtc(0x17, 0xE3);
  std::memset(DIR_VGA, 1, 16000);  // page 0, all four planes
  std::memset(DIR_VGA + 16000, 2, 16000);
  for (g_flips = 0; g_flips < 500;) {
    WaitRetrace();
    const unsigned start = ++g_flips % 2 ? 16000 : 0;
    crtc(0x0C, static_cast<std::uint8_t>(start >> 8));
    crtc(0x0D, static_cast<std::uint8_t>(start));
  }
  return 0;
}

void BM_PageFlipShownInItsFrame(benchmark::State &state) {
  for (auto _ : state) {
    int frames = 0, shown = 0;
    host::HeadlessOptions o;
    o.on_frame = [&](std::int64_t, const pc::Machine &m) {
      if (!m.vga.graphics() || g_flips == 0) return;
      pc::ScreenState s;
      pc::capture(m, false, s);
      ++frames;
      shown += s.vram[0] == (g_flips % 2 ? 2 : 1);
    };
    host::run_headless(flipping, o);
    state.counters["flips"] = frames;
    state.counters["shown_in_their_frame"] = shown;
    if (shown != frames)
      std::fprintf(stderr, "missed: %d of %d flips not shown in the frame they were latched in\n",
                   frames - shown, frames);
  }
}
BENCHMARK(BM_PageFlipShownInItsFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Cls(benchmark::State &state) {
  t_pvirtual buf = nullptr;
  SetPVirtual(&buf);
  unsigned char c = 0;
  for (auto _ : state) {
    Cls(++c, buf);
    benchmark::DoNotOptimize(buf);
  }
  FreePVirtual(&buf);
}
BENCHMARK(BM_Cls);

void BM_Memset(benchmark::State &state) {
  std::vector<unsigned char> buf(64000);
  unsigned char c = 0;
  for (auto _ : state) {
    std::memset(buf.data(), ++c, buf.size());
    benchmark::DoNotOptimize(buf.data());
  }
}
BENCHMARK(BM_Memset);

void BM_Flip(benchmark::State &state) {
  t_pvirtual buf = nullptr;
  SetPVirtual(&buf);
  for (auto _ : state) {
    Flip(buf);
    benchmark::DoNotOptimize(DIR_VGA);
  }
  FreePVirtual(&buf);
}
BENCHMARK(BM_Flip);

void BM_Memcpy(benchmark::State &state) {
  std::vector<unsigned char> src(64000), dst(65536);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_Memcpy);

double cpu_seconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A loop paced by WaitRetrace on the real clock, as tecleo runs, for 700 frames (10 s).
void BM_RetracePacedLoopCpu(benchmark::State &state) {
  pc::Machine::get().attach(nullptr);
  for (auto _ : state) {
    const double cpu0 = cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 700; ++i) {
      WaitRetrace();
      PutPixel(static_cast<int16_t>(i % 320), 100, 15, DIR_VGA);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_percent_of_a_core"] = 100 * (cpu_seconds() - cpu0) / wall;
    state.counters["frames_per_s"] = 700 / wall;
  }
}
BENCHMARK(BM_RetracePacedLoopCpu)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
