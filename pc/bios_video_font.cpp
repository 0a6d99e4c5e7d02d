// The fonts in the ROMs, where programs of the machine look for them: the system ROM's 8 x 8
// glyphs of characters 0 to 7Fh at F000:FA6Eh, the video ROM's 8 x 8 and 8 x 16 fonts, vectors
// 1Fh (the upper half of the 8 x 8 font) and 43h (the font of graphics-mode text) pointing at
// them, and interrupt 10h AH 11h AL 30h, which tells where each is.
#include <cstring>

#include "bios_video.h"
#include "font.h"
#include "machine.h"

namespace pc {
namespace {

constexpr std::uint32_t kVideoRom = 0xC0000, kRom8x16 = kVideoRom + 0x1000,
                        kRom8x8 = kVideoRom + 0x2000, kRomAlternates = kVideoRom + 0x2800,
                        kSystemRom8x8 = 0xFFA6E;

unsigned char *at(std::uint32_t linear) {
  return pc_conventional() + linear;
}

pc_isr as_vector(std::uint32_t linear) {
  return reinterpret_cast<pc_isr>(at(linear));
}

}  // namespace

void install_video_fonts(Machine &m) {
  std::memset(at(kVideoRom), 0, 0x8000);
  at(kVideoRom)[0] = 0x55;  // an option ROM's signature and its size in 512-byte blocks
  at(kVideoRom)[1] = 0xAA;
  at(kVideoRom)[2] = 0x40;
  std::memcpy(at(kRom8x16), kFont8x16, sizeof kFont8x16);
  std::memcpy(at(kRom8x8), kFont8x8, sizeof kFont8x8);
  // The 9-dot alternates of the 8 x 14 and 8 x 16 fonts: none, each table only its end mark.
  at(kRomAlternates)[0] = at(kRomAlternates)[1] = 0;
  std::memcpy(at(kSystemRom8x8), kFont8x8, 128 * 8);
  m.vectors[0x1F] = as_vector(kRom8x8 + 128 * 8);
  reset_graphics_font(m);
}

void reset_graphics_font(Machine &m) {
  m.vectors[0x43] = as_vector(kRom8x8);
}

const std::uint8_t *graphics_font(const Machine &m) {
  const auto *font = reinterpret_cast<const std::uint8_t *>(m.vectors[0x43]);
  return font ? font : &kFont8x8[0][0];
}

// AL 30h: ES:BP the font BH names, CX the character height of the mode, DL its rows less one.
// There is no 8 x 14 font: BH 2 gives the 8 x 16 one.
void video_font_info(pc_regs &r, int height) {
  if (r.h.al != 0x30) return;
  const Machine &m = Machine::get();
  switch (r.h.bh) {
    case 0:
      r.ptr.code = m.vectors[0x1F];
      break;
    case 1:
      r.ptr.code = m.vectors[0x43];
      break;
    case 2:
    case 6:
      r.ptr.data = at(kRom8x16);
      break;
    case 3:
      r.ptr.data = at(kRom8x8);
      break;
    case 4:
      r.ptr.data = at(kRom8x8 + 128 * 8);
      break;
    case 5:
      r.ptr.data = at(kRomAlternates);
      break;
    case 7:
      r.ptr.data = at(kRomAlternates + 1);
      break;
    default:
      return;
  }
  r.x.cx = static_cast<std::uint16_t>(height);
  r.h.dl = kTextRows - 1;
}

}  // namespace pc
