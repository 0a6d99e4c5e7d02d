// A 256-colour picture as the tool handles it: one palette index per pixel, row after row from
// the top, and a palette of 8-bit red, green and blue components.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vgapic {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<std::uint8_t, 768> rgb{};

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The toolkit's palettes hold 6-bit DAC values; files of today hold 8-bit ones.
inline std::uint8_t to_6bit(std::uint8_t v) {
  return static_cast<std::uint8_t>(v >> 2);
}
inline std::uint8_t to_8bit(std::uint8_t v) {
  v &= 0x3F;
  return static_cast<std::uint8_t>(v << 2 | v >> 4);
}

}  // namespace vgapic
