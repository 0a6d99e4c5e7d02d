// The BIOS video service (interrupt 10h): mode set, cursor, scrolling, characters, pixels,
// teletype and strings, on the 80 x 25 text screen of mode 3 or as 8 x 8 glyphs on the 40 x 25
// cells of mode 13h; the palette functions (bios_video_palette.cpp) and the fonts in the ROMs
// (bios_video_font.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "conventional_memory.h"
#include "interrupts.h"

namespace pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr std::uint8_t kTextAttribute = 0x07;  // light grey on black
inline constexpr std::uint8_t kGraphicsTextColour = 15;

class Machine;
class Vga;

// AH 10h.
void video_palette(pc_regs &r, Vga &vga);
// The fonts where the ROMs keep them and vectors 1Fh and 43h pointing at them.
void install_video_fonts(Machine &m);
// A mode set: vector 43h at the ROM's 8 x 8 font again.
void reset_graphics_font(Machine &m);
// AH 11h; `height` the character height of the mode.
void video_font_info(pc_regs &r, int height);
// The 8 x 8 glyphs that graphics-mode text is drawn with: vector 43h's, as the BIOS draws them.
const std::uint8_t *graphics_font(const Machine &m);

class BiosVideo {
 public:
  // Power-on: mode 3, and the service as vector 10h.
  void install(Machine &m);
  void service(pc_regs &r, Machine &m);

  int columns(const Vga &vga) const;
  // The text screen, in memory at B8000h: character in the low byte, attribute in the high byte.
  using TextScreen = std::array<std::uint16_t, kTextColumns * kTextRows>;
  TextScreen &text = *reinterpret_cast<TextScreen *>(pc_conventional() + 0xB8000);
  int cursor_row = 0, cursor_col = 0;
  // The cursor's shape (AH 01h): whether it shows, and its first and last scan lines.
  bool cursor_shown() const;
  int cursor_first() const;
  int cursor_last() const;

 private:
  void set_mode(std::uint8_t mode, Machine &m);
  void teletype(std::uint8_t ch, std::uint8_t colour, Machine &m);
  // The cursor one cell on, to the next line at the end of one, up the screen past the last.
  void step(Machine &m);
  void scroll_last_line(Machine &m);
  void put_char(std::uint8_t ch, std::uint8_t colour, int row, int col, bool keep_attribute,
                Machine &m);
  std::uint16_t read_char(const Machine &m) const;
  void write_string(const pc_regs &r, Machine &m);
  void scroll(int lines, int top, int left, int bottom, int right, std::uint8_t fill, bool down,
              const Vga &vga);
};

}  // namespace pc
