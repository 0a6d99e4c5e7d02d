// What the display shows as palette indices and the colours they stand for: the form both the
// window's scaler and the GIF recorder work from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/compose.h"

namespace host {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<std::uint32_t, 256> colours{};  // 0xFFRRGGBB
  int colour_count = 0;                      // entries of `colours` in use

  bool operator==(const IndexedPicture &) const = default;
};

// Mode 13h: the video memory with the mouse pointer over it, and the DAC's 256 colours as they
// are. The text screen: its 640 x 400 picture, with one entry for each colour it holds.
void to_indexed(const pc::ScreenState &s, IndexedPicture &out);

}  // namespace host
