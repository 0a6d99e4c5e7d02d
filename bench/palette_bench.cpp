// Programming the DAC through the emulated ports, and how long a fade lasts on the real clock.
#include <benchmark/benchmark.h>

#include "pc/machine.h"
#include "vga/vga.h"

namespace {

void BM_SetPal(benchmark::State &state) {
  pc::Machine::get().reset();
  t_paleta pal;
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<signed char>(i % 64);
  for (auto _ : state) {
    SetPal(pal);
    ++pal[0];
    pal[0] &= 63;
  }
  state.SetItemsProcessed(state.iterations() * 256);  // entries
}
BENCHMARK(BM_SetPal);

// 64 frames of the 70.086 Hz display: about 0.91 s, less up to one frame for the first wait.
void BM_FadeOutRealClock(benchmark::State &state) {
  pc::Machine::get().reset();
  for (auto _ : state) FadeOut();
}
BENCHMARK(BM_FadeOutRealClock)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
