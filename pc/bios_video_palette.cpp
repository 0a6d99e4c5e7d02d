// The video BIOS's palette functions (interrupt 10h AH 10h): the attribute controller's
// registers, the DAC's entries one or a block at a time, its colour pages and the PEL mask.
#include <cstdint>

#include "bios_video.h"
#include "vga_device.h"

namespace pc {

void video_palette(pc_regs &r, Vga &vga) {
  auto *table = static_cast<std::uint8_t *>(const_cast<void *>(r.ptr.data));  // ES:DX
  switch (r.h.al) {
    case 0x00:  // attribute register BL := BH
      vga.set_attribute(r.h.bl, r.h.bh & 0x3F);
      break;
    case 0x01:  // the overscan register := BH
      vga.set_overscan(r.h.bh);
      break;
    case 0x02:  // the 16 registers and overscan from the 17 bytes at ES:DX
      if (!table) break;
      for (int i = 0; i < 16; ++i) vga.set_attribute(static_cast<std::uint8_t>(i), table[i] & 0x3F);
      vga.set_overscan(table[16]);
      break;
    case 0x03:  // BL 0: attribute bit 7 brightens the background; 1: it blinks
      vga.set_mode_control(
          static_cast<std::uint8_t>((vga.mode_control() & ~0x08) | (r.h.bl & 1) << 3));
      break;
    case 0x07:  // BH := attribute register BL
      r.h.bh = vga.attributes()[r.h.bl & 15];
      break;
    case 0x08:
      r.h.bh = vga.overscan();
      break;
    case 0x09:
      if (!table) break;
      for (int i = 0; i < 16; ++i) table[i] = vga.attributes()[i];
      table[16] = vga.overscan();
      break;
    case 0x10:  // DAC entry BX := DH, CH, CL
      vga.set_dac(static_cast<std::uint8_t>(r.x.bx), r.h.dh, r.h.ch, r.h.cl);
      break;
    case 0x12:  // CX entries from BX, from the table at ES:DX
      if (!table) break;
      for (int i = 0; i < r.x.cx && r.x.bx + i < 256; ++i)
        vga.set_dac(static_cast<std::uint8_t>(r.x.bx + i), table[3 * i], table[3 * i + 1],
                    table[3 * i + 2]);
      break;
    case 0x13:  // BL 0: BH 0 four pages of 64 colours, 1 sixteen of 16; BL 1: page BH
      if (r.h.bl == 0) {
        vga.set_mode_control(
            static_cast<std::uint8_t>((vga.mode_control() & 0x7F) | (r.h.bh & 1) << 7));
      } else if (r.h.bl == 1) {
        const bool sixteen = vga.mode_control() & 0x80;
        vga.set_colour_select(static_cast<std::uint8_t>(sixteen ? r.h.bh : r.h.bh << 2));
      }
      break;
    case 0x15: {  // DH, CH, CL := DAC entry BX
      const auto &c = vga.dac()[r.x.bx & 0xFF];
      r.h.dh = c[0];
      r.h.ch = c[1];
      r.h.cl = c[2];
      break;
    }
    case 0x17:  // CX entries from BX into the table at ES:DX
      if (!table) break;
      for (int i = 0; i < r.x.cx && r.x.bx + i < 256; ++i)
        for (int c = 0; c < 3; ++c) table[3 * i + c] = vga.dac()[r.x.bx + i][c];
      break;
    case 0x18:
      vga.set_pel_mask(r.h.bl);
      break;
    case 0x19:
      r.h.bl = vga.pel_mask();
      break;
    case 0x1A: {  // BL the paging mode, BH the current page
      const bool sixteen = vga.mode_control() & 0x80;
      r.h.bl = sixteen;
      r.h.bh = static_cast<std::uint8_t>(sixteen ? vga.colour_select() : vga.colour_select() >> 2);
      break;
    }
    default:
      break;
  }
}

}  // namespace pc
