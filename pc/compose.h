// What the display shows: a snapshot of everything visible, and the picture made from it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The largest picture the CRT controller's registers make in the 256-colour modes.
inline constexpr int kMaxScreenWidth = 360, kMaxScreenHeight = 480;

struct ScreenState {
  std::uint8_t mode = 3;
  int width = 320, height = 200;  // of the picture in vram
  Palette dac{};                  // as the pixels reach it, through the PEL mask
  AttributePalette attributes{};  // text colours to DAC entries, through the colour select
  bool blink = true;              // attribute bit 7 blinks rather than brightens the background
  std::array<std::uint16_t, kTextColumns * kTextRows> text{};
  int cursor_row = 0, cursor_col = 0;
  bool cursor_on = false;                   // the blinking text cursor in its visible phase
  int cursor_first = 14, cursor_last = 15;  // the scan lines of the cell it covers
  PointerState pointer;
  // In mode 13h, the picture as the CRT controller scans it from the planes: width x height
  // palette indices, row after row (320 x 200 unless a program reprograms the VGA). Last, so
  // that a copy can end with the picture's own pixels.
  std::array<std::uint8_t, kMaxScreenWidth * kMaxScreenHeight> vram{};

  // The picture's own pixels only: what lies past them is left from larger pictures. The
  // small fields first, as a palette that turns changes no pixel.
  bool operator==(const ScreenState &o) const {
    static_assert(sizeof(Palette) == 768);
    return mode == o.mode && width == o.width && height == o.height &&
           same_bytes(dac.data(), o.dac.data(), sizeof dac) && attributes == o.attributes &&
           cursor_row == o.cursor_row && cursor_col == o.cursor_col && cursor_on == o.cursor_on &&
           pointer == o.pointer && same_bytes(text.data(), o.text.data(), sizeof text) &&
           same_bytes(vram.data(), o.vram.data(), pixels());
  }
  // Everything but what lies past the picture's own pixels, which nothing reads: a third of
  // the whole in mode 13h, copied at every frame taken.
  void copy_to(ScreenState &out) const {
    std::memcpy(static_cast<void *>(&out), this, offsetof(ScreenState, vram) + pixels());
  }
  // The bytes of vram the picture holds: none on the text screen, whose picture is the text.
  std::size_t pixels() const { return mode == 0x13 ? static_cast<std::size_t>(width) * height : 0; }

 private:
  // A word at a time in the browser, whose C library compares byte by byte: every retrace
  // compares a whole screen.
  static bool same_bytes(const void *a, const void *b, std::size_t n) {
#if defined(__EMSCRIPTEN__)
    const auto *p = static_cast<const unsigned char *>(a),
               *q = static_cast<const unsigned char *>(b);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, p + i, 8);
      std::memcpy(&y, q + i, 8);
      if (x != y) return false;
    }
    for (; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
#else
    return std::memcmp(a, b, n) == 0;
#endif
  }
};

// Pixels are 0xAARRGGBB with alpha FFh: the picture's own size in mode 13h (320 x 200 unless
// reprogrammed), 640 x 400 on the text screen.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// The text cursor blinks with a period of 32 frames, as the VGA's does.
inline bool cursor_phase_on(std::int64_t frame) {
  return (frame / 16) % 2 == 0;
}

void capture(const Machine &m, bool cursor_on, ScreenState &out);
// The pointer into a screen of palette indices, as the driver draws it: (pixel AND screen mask)
// XOR pointer mask, so the shape shows through the palette as the screen does.
void draw_pointer(const PointerState &p, std::uint8_t *indices, int width = 320, int height = 200);
void compose(const ScreenState &s, Frame &out);
// 6-bit DAC component to 8 bits, so 63 becomes 255.
inline std::uint8_t dac_to_8bit(std::uint8_t v) {
  return static_cast<std::uint8_t>(v << 2 | v >> 4);
}
// RGBA bytes, as image libraries take them.
std::vector<std::uint8_t> to_rgba(const Frame &f);

}  // namespace pc
