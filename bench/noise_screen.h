// The benchmarks' screen: mode 13h with the power-on palette and noise in every pixel, the
// worst case for anything that follows runs.
#pragma once

#include <cstdint>

#include "pc/compose.h"
#include "pc/vga_device.h"

inline pc::ScreenState noise_screen() {
  pc::ScreenState s;
  s.mode = 0x13;
  s.dac = pc::default_palette();
  std::uint32_t x = 12345;
  for (auto &b : s.vram) b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 16);
  return s;
}
