/*
 * Turns a captured screen into palette indices and their colours. In mode 13h the video memory
 * already holds indices, so it is copied and only the DAC is converted. In other modes the screen
 * is composed to RGB pixels first, and index_frame() gathers their colours back into a table.
 */
#include "indexed.h"

#include <algorithm>

namespace host {
namespace {

std::uint32_t rgb(const std::array<std::uint8_t, 3> &c) {
  return 0xFF000000u | std::uint32_t{pc::dac_to_8bit(c[0])} << 16 |
         std::uint32_t{pc::dac_to_8bit(c[1])} << 8 | pc::dac_to_8bit(c[2]);
}

// The text screen holds at most the 16 attribute colours; runs of one colour are the rule.
void index_frame(const pc::Frame &f, IndexedPicture &out) {
  out.width = f.width;
  out.height = f.height;
  out.pixels.resize(f.pixels.size());
  // Pictures are compared with all 256 entries, so none may be left over from an earlier one.
  out.colours.fill(0);
  out.colour_count = 0;
  std::uint32_t last = 0;
  std::uint8_t last_index = 0;
  for (std::size_t i = 0; i < f.pixels.size(); ++i) {
    const std::uint32_t c = f.pixels[i];
    // The table is searched only where the colour changes; i == 0 forces the first search, as the
    // first pixel could equal the starting value of `last`.
    if (i == 0 || c != last) {
      const auto end = out.colours.begin() + out.colour_count;
      auto at = std::find(out.colours.begin(), end, c);
      // `at` already points to the first free entry. Once 256 are in use, a new colour gets index
      // 0.
      if (at == end && out.colour_count < 256) *at = c, ++out.colour_count;
      last = c;
      last_index =
          static_cast<std::uint8_t>(at == out.colours.end() ? 0 : at - out.colours.begin());
    }
    out.pixels[i] = last_index;
  }
}

}  // namespace

void to_indexed(const pc::ScreenState &s, IndexedPicture &out) {
  if (s.mode != 0x13) {
    pc::Frame f;
    pc::compose(s, f);
    index_frame(f, out);
    return;
  }
  out.width = s.width;
  out.height = s.height;
  out.pixels.assign(s.vram.begin(), s.vram.begin() + s.width * s.height);
  // Drawn into the copy, so the captured video memory keeps its pixels.
  pc::draw_pointer(s.pointer, out.pixels.data(), s.width, s.height);
  for (int i = 0; i < 256; ++i) out.colours[i] = rgb(s.dac[i]);
  out.colour_count = 256;
}

}  // namespace host
