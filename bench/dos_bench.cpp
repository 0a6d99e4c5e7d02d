// DOS programs: a frame of 64000 pixels written through the far constant 0xA0000000L against
// the same loop on plain memory (target: at most 1.1 times), and the build of a one-file
// program with vgakit-cc (target: at most 1 s). The frames are a DOS source's (dos_frame.c),
// built by vgakit-cc as a program is: the far constant in a pointer variable, as `unsigned char
// far *screen = (unsigned char far *)0xA0000000L;` has it, and in the expression itself, as a
// #define of it has it; BM_DosFrameFarConstantOverPlain runs the two frames in turn and gives
// their ratio (`far_over_plain`), the target's measure on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/runtime.h"

extern "C" {
void bench_dos_frame_far_constant(unsigned frame);
void bench_dos_frame_far_pointer(unsigned char *screen, unsigned frame);
void bench_dos_frame_plain(unsigned char *buffer, unsigned frame);
}

namespace {

bool views_mapped(benchmark::State &state) {
  static const bool mapped = dos::map_fixed_views();
  if (!mapped) state.SkipWithError("the far constants' addresses are taken");
  return mapped;
}

void BM_DosFrameFarPointer(benchmark::State &state) {
  if (!views_mapped(state)) return;
  auto *screen = reinterpret_cast<unsigned char *>(0xA0000000L);
  unsigned frame = 0;
  for (auto _ : state) bench_dos_frame_far_pointer(screen, frame++);
}
BENCHMARK(BM_DosFrameFarPointer);

void BM_DosFrameFarConstant(benchmark::State &state) {
  if (!views_mapped(state)) return;
  unsigned frame = 0;
  for (auto _ : state) bench_dos_frame_far_constant(frame++);
}
BENCHMARK(BM_DosFrameFarConstant);

void BM_DosFramePlainMemory(benchmark::State &state) {
  std::vector<unsigned char> screen(65536);
  unsigned frame = 0;
  for (auto _ : state) bench_dos_frame_plain(screen.data(), frame++);
}
BENCHMARK(BM_DosFramePlainMemory);

// The two frames in turn, the ratio of their times as the counter, so that one run gives it.
void BM_DosFrameFarConstantOverPlain(benchmark::State &state) {
  if (!views_mapped(state)) return;
  std::vector<unsigned char> screen(65536);
  unsigned frame = 0;
  std::chrono::steady_clock::duration far{}, plain{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench_dos_frame_far_constant(frame);
    const auto middle = std::chrono::steady_clock::now();
    bench_dos_frame_plain(screen.data(), frame++);
    plain += std::chrono::steady_clock::now() - middle;
    far += middle - start;
  }
  const double ratio = static_cast<double>(far.count()) / static_cast<double>(plain.count());
  state.counters["far_over_plain"] = ratio;
  if (ratio > 1.1) state.SetLabel("missed: the far constant costs over 1.1 times plain memory");
}
BENCHMARK(BM_DosFrameFarConstantOverPlain);

void BM_DosBuildOneFile(benchmark::State &state) {
  const std::string command = std::string(VGAKIT_CC_EXE) + " " + VGAKIT_DOS_SOURCE +
                              " -o /tmp/vgakit-bench-dos-program 2>/dev/null";
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("vgakit-cc failed");
    worst = std::max(
        worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove("/tmp/vgakit-bench-dos-program");
  state.counters["worst_s"] = worst;
  if (worst > 1.0) state.SetLabel("missed: a one-file program took over 1 s to build");
}
BENCHMARK(BM_DosBuildOneFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
