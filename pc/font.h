#pragma once
#include <cstdint>
namespace pc {
// CP437 glyphs, one byte per row, bit 7 = leftmost pixel.
extern const std::uint8_t kFont8x16[256][16];  // text screen, 80 x 25 cells
extern const std::uint8_t kFont8x8[256][8];    // graphics-mode text, 40 x 25 cells
}  // namespace pc
