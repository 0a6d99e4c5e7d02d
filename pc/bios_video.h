// The BIOS video service (interrupt 10h): mode set, cursor, scrolling and teletype output,
// on the 80 x 25 text screen of mode 3 or as 8 x 8 glyphs on the 40 x 25 cells of mode 13h.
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

class BiosVideo {
 public:
  // Power-on: mode 3, and the service as vector 10h.
  void install(Machine &m);
  void service(pc_regs &r, Vga &vga);

  int columns(const Vga &vga) const;
  // The text screen, in memory at B8000h: character in the low byte, attribute in the high byte.
  using TextScreen = std::array<std::uint16_t, kTextColumns * kTextRows>;
  TextScreen &text = *reinterpret_cast<TextScreen *>(pc_conventional() + 0xB8000);
  int cursor_row = 0, cursor_col = 0;

 private:
  void set_mode(std::uint8_t mode, Vga &vga);
  void palette(pc_regs &r, Vga &vga);
  void teletype(std::uint8_t ch, Vga &vga);
  void put_char(std::uint8_t ch, Vga &vga);
  void scroll_up(int lines, int top, int left, int bottom, int right, std::uint8_t fill, Vga &vga);
};

}  // namespace pc
