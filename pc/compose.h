// What the display shows: a snapshot of everything visible, and the picture made from it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bios_video.h"
#include "vga_device.h"

namespace pc {

class Machine;

// The mouse driver's pointer, drawn over the picture and never into video memory.
struct PointerState {
  bool shown = false;
  int x = 0, y = 0;  // screen pixel of the hot spot
  int hot_x = 0, hot_y = 0;
  std::array<std::uint16_t, 32> shape{};  // screen mask rows, then pointer mask rows

  bool operator==(const PointerState &) const = default;
};

struct ScreenState {
  std::uint8_t mode = 3;
  std::array<std::uint8_t, 64000> vram{};
  Palette dac{};                  // as the pixels reach it, through the PEL mask
  AttributePalette attributes{};  // text colours to DAC entries, through the colour select
  bool blink = true;              // attribute bit 7 blinks rather than brightens the background
  std::array<std::uint16_t, kTextColumns * kTextRows> text{};
  int cursor_row = 0, cursor_col = 0;
  bool cursor_on = false;                   // the blinking text cursor in its visible phase
  int cursor_first = 14, cursor_last = 15;  // the scan lines of the cell it covers
  PointerState pointer;

  bool operator==(const ScreenState &) const = default;
};

// Pixels are 0xAARRGGBB with alpha FFh: 320 x 200 in mode 13h, 640 x 400 on the text screen.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The text cursor blinks with a period of 32 frames, as the VGA's does.
inline bool cursor_phase_on(std::int64_t frame) {
  return (frame / 16) % 2 == 0;
}

void capture(const Machine &m, bool cursor_on, ScreenState &out);
// The pointer into a 320 x 200 screen of palette indices, as the driver draws it: (pixel AND
// screen mask) XOR pointer mask, so the shape shows through the palette as the screen does.
void draw_pointer(const PointerState &p, std::uint8_t *indices);
void compose(const ScreenState &s, Frame &out);
// 6-bit DAC component to 8 bits, so 63 becomes 255.
inline std::uint8_t dac_to_8bit(std::uint8_t v) {
  return static_cast<std::uint8_t>(v << 2 | v >> 4);
}
// RGBA bytes, as image libraries take them.
std::vector<std::uint8_t> to_rgba(const Frame &f);

}  // namespace pc
