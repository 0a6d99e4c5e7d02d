// The screen layer and the display's composition against the plain operations they stand on.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <vector>

#include "bench/noise_screen.h"
#include "pc/compose.h"
#include "pc/machine.h"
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
