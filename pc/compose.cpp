/*
 * Takes a snapshot of what the screen shows and turns such a snapshot into 32-bit pixels. capture
 * reads the machine into a ScreenState; compose needs nothing but that state and the font, so the
 * machine may move on in between. A mode 13h picture stays palette indices until its last step,
 * which lets the pointer be drawn in by index, while text is drawn cell by cell.
 */
#include "compose.h"

#include <cstring>

#include "font.h"
#include "machine.h"
#include "memory.h"
#include "vga_scan.h"

namespace pc {
namespace {

// DAC components (63, 0, 32) become FFFF0082h.
std::uint32_t rgb(const std::array<std::uint8_t, 3> &c) {
  return 0xFF000000u | std::uint32_t{dac_to_8bit(c[0])} << 16 |
         std::uint32_t{dac_to_8bit(c[1])} << 8 | dac_to_8bit(c[2]);
}

void compose_graphics(const std::uint8_t *src, int width, int height, const Palette &dac,
                      Frame &out) {
  std::uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = rgb(dac[i]);
  out.width = width;
  out.height = height;
  const int n = width * height;  // widths are whole groups of four
  out.pixels.resize(static_cast<std::size_t>(n));
  std::uint32_t *dst = out.pixels.data();
  // One load fetches four indices, the first in the low byte: 01 02 03 04 reads as 04030201h on a
  // little-endian machine. A count that is no multiple of four would write past the end of
  // out.pixels.
  for (int i = 0; i < n; i += 4) {
    std::uint32_t four;
    std::memcpy(&four, src + i, 4);
    dst[i] = lut[four & 0xFF];
    dst[i + 1] = lut[four >> 8 & 0xFF];
    dst[i + 2] = lut[four >> 16 & 0xFF];
    dst[i + 3] = lut[four >> 24];
  }
}

void compose_text(const ScreenState &s, Frame &out) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = rgb(s.dac[s.attributes[i]]);
  out.width = kTextColumns * 8;
  out.height = kTextRows * 16;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const std::uint16_t cell = s.text[row * kTextColumns + col];
      const std::uint8_t *glyph = kFont8x16[cell & 0xFF];
      const std::uint32_t fg = colours[cell >> 8 & 0x0F];
      // With blink on, bit 15 is no part of the colour: cell 9F41h has background 1, but 9 with
      // blink off. Its foreground is 15 either way.
      const std::uint32_t bg = colours[cell >> 12 & (s.blink ? 0x07 : 0x0F)];
      const bool cursor = s.cursor_on && row == s.cursor_row && col == s.cursor_col;
      for (int y = 0; y < 16; ++y) {
        std::uint8_t bits = glyph[y];
        // Set bits take the foreground colour, so the cursor is a solid bar in it; a first line
        // below the last gives none.
        if (cursor && y >= s.cursor_first && y <= s.cursor_last) bits = 0xFF;
        std::uint32_t *dst = &out.pixels[(row * 16 + y) * out.width + col * 8];
        for (int x = 0; x < 8; ++x) dst[x] = (bits << x) & 0x80 ? fg : bg;
      }
    }
  }
}

}  // namespace

void capture(const Machine &m, bool cursor_on, ScreenState &out) {
  out.mode = m.vga.mode();
  const Palette &dac = m.vga.dac();
  // The mask is applied to the index here, so pixels need none later: under mask 0Fh, entry 1Fh
  // holds the colour of 0Fh.
  for (int i = 0; i < 256; ++i) out.dac[i] = dac[i & m.vga.pel_mask()];
  for (int i = 0; i < 16; ++i) out.attributes[i] = m.vga.text_dac_index(i);
  out.blink = m.vga.mode_control() & 0x08;
  out.cursor_on = false;
  // A shape left from an earlier capture would make equal screens compare as different.
  out.pointer = PointerState{};
  if (m.vga.graphics()) {
    // Mode 13h as the BIOS set it is the window byte for byte; anything else is scanned.
    static const ScanGeometry mode_13h = ScanGeometry::of(VgaRegisters::mode_13h());
    const ScanGeometry g = ScanGeometry::of(m.vga.registers());
    out.width = g.width;
    out.height = g.height;
    if (m.vga.memory().plain() && g == mode_13h)
      std::memcpy(out.vram.data(), pc_segment_a000, 64000);
    else
      scan(g, m.vga.memory(), out.vram.data());
    // The comparison of states covers the text and cursor position in mode 13h too, so old values
    // must go.
    out.text.fill(0);
    out.cursor_row = out.cursor_col = 0;
    out.pointer = m.mouse.pointer();
  } else {
    out.width = 320;
    out.height = 200;
    out.text = m.bios_video.shown();
    // Drawn into the snapshot's copy of the page, so video memory keeps its own characters.
    m.mouse.draw_text_pointer(out.text.data(), kTextColumns, kTextRows);
    out.pointer.shown = m.mouse.pointer().shown;  // the host's own arrow hides meanwhile
    out.cursor_row = m.bios_video.cursor_row();
    out.cursor_col = m.bios_video.cursor_col();
    out.cursor_on = cursor_on && m.bios_video.cursor_shown();
    out.cursor_first = m.bios_video.cursor_first();
    out.cursor_last = m.bios_video.cursor_last();
  }
}

void draw_pointer(const PointerState &p, std::uint8_t *indices, int width, int height) {
  if (!p.shown) return;
  for (int row = 0; row < 16; ++row) {
    const int y = p.y - p.hot_y + row;
    if (y < 0 || y >= height) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = p.x - p.hot_x + col;
      if (x < 0 || x >= width) continue;
      const auto bit = static_cast<std::uint16_t>(0x8000 >> col);
      std::uint8_t &px = indices[y * width + x];
      // Clearing comes before the XOR: screen bit 0 with pointer bit 1 gives colour 15, while 1
      // with 1 turns 2Ah into 25h.
      if (!(p.shape[row] & bit)) px = 0;
      if (p.shape[16 + row] & bit) px ^= 0x0F;
    }
  }
}

void compose(const ScreenState &s, Frame &out) {
  if (s.mode == 0x13 && s.pointer.shown) {
    // The pointer goes into a copy, as the snapshot must stay unchanged.
    std::vector<std::uint8_t> indices(s.vram.begin(), s.vram.begin() + s.width * s.height);
    draw_pointer(s.pointer, indices.data(), s.width, s.height);
    compose_graphics(indices.data(), s.width, s.height, s.dac, out);
  } else if (s.mode == 0x13) {
    compose_graphics(s.vram.data(), s.width, s.height, s.dac, out);
  } else {
    compose_text(s, out);
  }
}

// Shifts fix the byte order whatever the host's: FF102030h becomes 10 20 30 FF.
std::vector<std::uint8_t> to_rgba(const Frame &f) {
  std::vector<std::uint8_t> out(f.pixels.size() * 4);
  for (std::size_t i = 0; i < f.pixels.size(); ++i) {
    const std::uint32_t p = f.pixels[i];
    out[4 * i] = static_cast<std::uint8_t>(p >> 16);
    out[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
    out[4 * i + 2] = static_cast<std::uint8_t>(p);
    out[4 * i + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  return out;
}

}  // namespace pc
