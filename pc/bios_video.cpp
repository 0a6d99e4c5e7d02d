#include "bios_video.h"

#include <algorithm>
#include <cstring>

#include "cpu.h"
#include "font.h"
#include "machine.h"
#include "memory.h"
#include "vga_device.h"

namespace pc {
namespace {

void video_isr() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  m.bios_video.service(*pc_isr_regs(), m.vga);
}

}  // namespace

void BiosVideo::install(Machine &m) {
  set_mode(3, m.vga);
  m.vectors[0x10] = video_isr;
}

int BiosVideo::columns(const Vga &vga) const {
  return vga.graphics() ? 40 : kTextColumns;
}

void BiosVideo::set_mode(std::uint8_t mode, Vga &vga) {
  vga.set_mode(mode);
  // The BIOS data area keeps the mode and the columns, where programs read them.
  unsigned char *bda = pc_conventional() + 0x400;
  bda[0x49] = vga.mode();
  bda[0x4A] = static_cast<std::uint8_t>(columns(vga));
  bda[0x4B] = 0;
  text.fill(static_cast<std::uint16_t>(kTextAttribute << 8 | ' '));
  cursor_row = cursor_col = 0;
}

void BiosVideo::service(pc_regs &r, Vga &vga) {
  switch (r.h.ah) {
    case 0x00:
      set_mode(r.h.al, vga);
      break;
    case 0x02:
      cursor_row = std::min<int>(r.h.dh, kTextRows - 1);
      cursor_col = std::min<int>(r.h.dl, columns(vga) - 1);
      break;
    case 0x03:
      r.h.dh = static_cast<std::uint8_t>(cursor_row);
      r.h.dl = static_cast<std::uint8_t>(cursor_col);
      r.x.cx = 0x0E0F;  // an underline cursor on scan lines 14 and 15
      break;
    case 0x06:
      scroll_up(r.h.al, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh, vga);
      break;
    case 0x0E:
      teletype(r.h.al, vga);
      break;
    case 0x0F:
      r.h.al = vga.mode();
      r.h.ah = static_cast<std::uint8_t>(columns(vga));
      r.h.bh = 0;
      break;
    case 0x10:
      palette(r, vga);
      break;
    default:
      break;
  }
}

// The palette functions: attribute registers and DAC entries, one or a block at a time.
void BiosVideo::palette(pc_regs &r, Vga &vga) {
  switch (r.h.al) {
    case 0x00:  // attribute register BL := BH
      vga.set_attribute(r.h.bl, r.h.bh & 0x3F);
      break;
    case 0x07:  // BH := attribute register BL
      r.h.bh = vga.attributes()[r.h.bl & 15];
      break;
    case 0x10:  // DAC entry BX := DH, CH, CL
      vga.set_dac(static_cast<std::uint8_t>(r.x.bx), r.h.dh, r.h.ch, r.h.cl);
      break;
    case 0x12: {  // CX entries from BX, from the table at ES:DX
      const auto *rgb = static_cast<const std::uint8_t *>(r.ptr.data);
      for (int i = 0; i < r.x.cx && r.x.bx + i < 256; ++i)
        vga.set_dac(static_cast<std::uint8_t>(r.x.bx + i), rgb[3 * i], rgb[3 * i + 1],
                    rgb[3 * i + 2]);
      break;
    }
    case 0x15: {  // DH, CH, CL := DAC entry BX
      const auto &c = vga.dac()[r.x.bx & 0xFF];
      r.h.dh = c[0];
      r.h.ch = c[1];
      r.h.cl = c[2];
      break;
    }
    default:
      break;
  }
}

// Lines 0 clears the window. Rows and columns are clipped to the screen.
void BiosVideo::scroll_up(int lines, int top, int left, int bottom, int right, std::uint8_t fill,
                          Vga &vga) {
  const int cols = columns(vga);
  bottom = std::min(bottom, kTextRows - 1);
  right = std::min(right, cols - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  for (int row = top; row <= bottom; ++row) {
    const int from = row + lines;
    for (int col = left; col <= right; ++col) {
      if (vga.graphics()) {
        for (int y = 0; y < 8; ++y) {
          std::uint8_t *dst = pc_segment_a000 + (row * 8 + y) * 320 + col * 8;
          if (from <= bottom)
            std::memcpy(dst, pc_segment_a000 + (from * 8 + y) * 320 + col * 8, 8);
          else
            std::memset(dst, fill, 8);
        }
      } else {
        text[row * kTextColumns + col] = from <= bottom
                                             ? text[from * kTextColumns + col]
                                             : static_cast<std::uint16_t>(fill << 8 | ' ');
      }
    }
  }
}

// Graphics-mode text covers its whole cell, so a text printed over another one of the same
// length leaves nothing of it.
void BiosVideo::put_char(std::uint8_t ch, Vga &vga) {
  if (!vga.graphics()) {
    std::uint16_t &cell = text[cursor_row * kTextColumns + cursor_col];
    cell = static_cast<std::uint16_t>((cell & 0xFF00) | ch);
    return;
  }
  const std::uint8_t *glyph = kFont8x8[ch];
  for (int y = 0; y < 8; ++y) {
    std::uint8_t *dst = pc_segment_a000 + (cursor_row * 8 + y) * 320 + cursor_col * 8;
    for (int x = 0; x < 8; ++x) dst[x] = (glyph[y] << x) & 0x80 ? kGraphicsTextColour : 0;
  }
}

void BiosVideo::teletype(std::uint8_t ch, Vga &vga) {
  const int cols = columns(vga);
  switch (ch) {
    case '\r':
      cursor_col = 0;
      return;
    case '\n':
      ++cursor_row;
      break;
    case '\b':
      if (cursor_col > 0) --cursor_col;
      return;
    case '\a':
      return;
    default:
      put_char(ch, vga);
      if (++cursor_col == cols) {
        cursor_col = 0;
        ++cursor_row;
      }
      break;
  }
  if (cursor_row == kTextRows) {
    scroll_up(1, 0, 0, kTextRows - 1, cols - 1, vga.graphics() ? 0 : kTextAttribute, vga);
    cursor_row = kTextRows - 1;
  }
}

}  // namespace pc
