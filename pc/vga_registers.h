// The VGA's indexed register files as programs write them: sequencer (3C4h/3C5h), graphics
// controller (3CEh/3CFh), CRT controller (3D4h/3D5h), the attribute controller's registers above
// the palette (3C0h index 10h to 14h) and the miscellaneous output register (3C2h, read at 3CCh).
// Every register reads back as written.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct VgaRegisters {
  std::uint8_t misc = 0;
  std::array<std::uint8_t, 5> seq{};
  std::array<std::uint8_t, 9> gc{};
  std::array<std::uint8_t, 25> crtc{};
  std::array<std::uint8_t, 5> attr{};  // attribute registers 10h to 14h

  bool operator==(const VgaRegisters &) const = default;

  // What the BIOS's mode set loads.
  static const VgaRegisters &mode_13h();
  static const VgaRegisters &text_mode();

  bool chain4() const { return seq[4] & 0x08; }
  std::uint8_t map_mask() const { return seq[2] & 0x0F; }
  std::uint8_t read_map() const { return gc[4] & 3; }
  int write_mode() const { return gc[5] & 3; }
  bool read_mode1() const { return gc[5] & 0x08; }
  // The CPU's accesses are those of mode 13h: plain bytes in the A000h window.
  bool plain_chained() const {
    return chain4() && map_mask() == 0x0F && gc[1] == 0 && gc[3] == 0 && (gc[5] & 0x0B) == 0 &&
           gc[8] == 0xFF;
  }
};

// How the CRT controller scans memory into the picture, from its registers.
struct ScanGeometry {
  int width = 0, height = 0;  // output pixels and rows
  int repeat = 1;             // scan lines per row
  int scan_lines = 0;
  int scale = 1;             // plane address per count of the address counter (1, 2 or 4)
  bool word_wrap15 = false;  // in word mode, counter bit 15 (else 13) becomes address bit 0
  std::uint32_t start = 0;   // address counter at the top
  std::uint32_t stride = 0;  // address counter per row
  int line_compare = 0;      // the last scan line before the counter restarts at 0
  int pan = 0;               // pixels
  bool pan_split = true;     // the part below the split pans too

  bool operator==(const ScanGeometry &) const = default;
  static ScanGeometry of(const VgaRegisters &r);
};

}  // namespace pc
