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
  // The text screen's eight pages, 4 KiB apart from B8000h: character in the low byte,
  // attribute in the high byte. `text` is page 0; the display shows the active page.
  using TextScreen = std::array<std::uint16_t, kTextColumns * kTextRows>;
  TextScreen &text = page(0);
  static TextScreen &page(int p) {
    return *reinterpret_cast<TextScreen *>(pc_conventional() + 0xB8000 + 0x1000 * (p & 7));
  }
  const TextScreen &shown() const { return page(active_); }
  // The active page's cursor.
  int cursor_row() const { return cursors_[active_].row; }
  int cursor_col() const { return cursors_[active_].col; }
  // The cursor's shape (AH 01h): whether it shows, and its first and last scan lines.
  bool cursor_shown() const;
  int cursor_first() const;
  int cursor_last() const;

 private:
  struct Cursor {
    int row = 0, col = 0;
  };
  void set_mode(std::uint8_t mode, Machine &m);
  // In mode 13h there is only page 0.
  int page_of(const pc_regs &r, const Vga &vga) const;
  void teletype(std::uint8_t ch, std::uint8_t colour, int p, Machine &m);
  // The cursor of page p one cell on, to the next line at the end of one, up the page past the
  // last.
  void step(int p, Machine &m);
  void scroll_last_line(int p, Machine &m);
  void put_char(std::uint8_t ch, std::uint8_t colour, int p, int row, int col, bool keep_attribute,
                Machine &m);
  std::uint16_t read_char(int p, const Machine &m) const;
  void write_string(const pc_regs &r, int p, Machine &m);
  void scroll(int lines, int top, int left, int bottom, int right, std::uint8_t fill, bool down,
              int p, const Vga &vga);

  std::array<Cursor, 8> cursors_{};
  int active_ = 0;
};

}  // namespace pc
