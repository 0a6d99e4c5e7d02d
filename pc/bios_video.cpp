#include "bios_video.h"

#include <algorithm>
#include <cstring>

#include "cpu.h"
#include "machine.h"
#include "memory.h"
#include "vga_device.h"

namespace pc {
namespace {

// The BIOS data area's video fields.
constexpr int kMode = 0x49, kColumns = 0x4A, kPageSize = 0x4C, kPageStart = 0x4E, kCursors = 0x50,
              kCursorEnd = 0x60, kCursorStart = 0x61, kPage = 0x62, kCrtcPort = 0x63, kRows = 0x84,
              kCharHeight = 0x85;

unsigned char *bda() {
  return pc_bios_data();
}

void put_word(int offset, std::uint16_t v) {
  bda()[offset] = static_cast<std::uint8_t>(v);
  bda()[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

void video_isr() {
  cpu::Guard guard;
  Machine &m = Machine::get();
  m.bios_video.service(*pc_isr_regs(), m);
}

std::uint8_t *cell_row(int row, int col, int y) {
  return pc_segment_a000 + (row * 8 + y) * 320 + col * 8;
}

}  // namespace

void BiosVideo::install(Machine &m) {
  install_video_fonts(m);
  set_mode(3, m);
  m.vectors[0x10] = video_isr;
}

int BiosVideo::columns(const Vga &vga) const {
  return vga.graphics() ? 40 : kTextColumns;
}

bool BiosVideo::cursor_shown() const {
  return !(pc_bios_data()[kCursorStart] & 0x20);
}

int BiosVideo::cursor_first() const {
  return pc_bios_data()[kCursorStart] & 0x1F;
}

int BiosVideo::cursor_last() const {
  return pc_bios_data()[kCursorEnd] & 0x1F;
}

// AL bit 7 keeps video memory as it was.
void BiosVideo::set_mode(std::uint8_t mode, Machine &m) {
  const bool clear = !(mode & 0x80);
  Vga &vga = m.vga;
  vga.set_mode(mode & 0x7F, clear);
  bda()[kMode] = vga.mode();
  put_word(kColumns, static_cast<std::uint16_t>(columns(vga)));
  put_word(kPageSize, vga.graphics() ? 0xFA00 : 0x1000);
  put_word(kPageStart, 0);
  std::memset(bda() + kCursors, 0, 16);
  bda()[kCursorEnd] = 0x0F;  // an underline cursor on scan lines 14 and 15
  bda()[kCursorStart] = 0x0E;
  bda()[kPage] = 0;
  put_word(kCrtcPort, 0x3D4);
  bda()[kRows] = kTextRows - 1;
  put_word(kCharHeight, vga.graphics() ? 8 : 16);
  if (clear)
    for (int p = 0; p < 8; ++p) page(p).fill(static_cast<std::uint16_t>(kTextAttribute << 8 | ' '));
  cursors_ = {};
  active_ = 0;
  reset_graphics_font(m);
}

int BiosVideo::page_of(const pc_regs &r, const Vga &vga) const {
  return vga.graphics() ? 0 : r.h.bh & 7;
}

void BiosVideo::service(pc_regs &r, Machine &m) {
  Vga &vga = m.vga;
  const int cols = columns(vga);
  const int p = page_of(r, vga);  // BH, for the functions that take a page
  Cursor &cursor = cursors_[p];
  switch (r.h.ah) {
    case 0x00:
      set_mode(r.h.al, m);
      break;
    case 0x01:  // the cursor's shape: CH bit 5 hides it
      bda()[kCursorStart] = r.h.ch;
      bda()[kCursorEnd] = r.h.cl;
      break;
    case 0x02:
      cursor.row = std::min<int>(r.h.dh, kTextRows - 1);
      cursor.col = std::min<int>(r.h.dl, cols - 1);
      break;
    case 0x03:
      r.h.dh = static_cast<std::uint8_t>(cursor.row);
      r.h.dl = static_cast<std::uint8_t>(cursor.col);
      r.h.ch = bda()[kCursorStart];
      r.h.cl = bda()[kCursorEnd];
      break;
    case 0x05:  // the page the display shows, and that scrolls act on
      if (!vga.graphics()) active_ = r.h.al & 7;
      bda()[kPage] = static_cast<std::uint8_t>(active_);
      put_word(kPageStart, static_cast<std::uint16_t>(active_ * 0x1000));
      break;
    case 0x06:
    case 0x07:
      scroll(r.h.al, r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.bh, r.h.ah == 0x07, active_, vga);
      break;
    case 0x08:
      r.x.ax = read_char(p, m);
      break;
    case 0x09:  // CX times from the cursor, which stays: with attribute BL, or character only
    case 0x0A: {
      const int first = cursor.row * cols + cursor.col;
      const int last = std::min(first + r.x.cx, kTextRows * cols);
      for (int at = first; at < last; ++at)
        put_char(r.h.al, r.h.bl, p, at / cols, at % cols, r.h.ah == 0x0A, m);
      break;
    }
    case 0x0B:  // BH 0: the border (the attribute controller's overscan register)
      if (r.h.bh == 0) vga.set_overscan(r.h.bl & 0x1F);
      break;
    case 0x0C:  // a pixel, in mode 13h: colour AL at column CX, row DX
      if (vga.graphics() && r.x.cx < 320 && r.x.dx < 200)
        pc_segment_a000[r.x.dx * 320 + r.x.cx] = r.h.al;
      break;
    case 0x0D:
      r.h.al = vga.graphics() && r.x.cx < 320 && r.x.dx < 200
                   ? pc_segment_a000[r.x.dx * 320 + r.x.cx]
                   : 0;
      break;
    case 0x0E:
      teletype(r.h.al, r.h.bl, p, m);
      break;
    case 0x0F:
      r.h.al = vga.mode();
      r.h.ah = static_cast<std::uint8_t>(cols);
      r.h.bh = static_cast<std::uint8_t>(active_);
      break;
    case 0x10:
      video_palette(r, vga);
      break;
    case 0x11:
      video_font_info(r, vga.graphics() ? 8 : 16);
      break;
    case 0x12:
      if (r.h.bl == 0x10) {  // a colour monitor, 256 KiB, the switches of a VGA
        r.h.bh = 0;
        r.h.bl = 3;
        r.h.ch = 0;
        r.h.cl = 9;
      }
      break;
    case 0x13:
      write_string(r, p, m);
      break;
    case 0x1A:  // the display combination: a VGA with a colour monitor, nothing else
      if (r.h.al == 0) {
        r.h.bl = 0x08;
        r.h.bh = 0;
      }
      r.h.al = 0x1A;
      break;
    default:
      break;
  }
  for (int i = 0; i < 8; ++i) {
    bda()[kCursors + 2 * i] = static_cast<std::uint8_t>(cursors_[i].col);
    bda()[kCursors + 2 * i + 1] = static_cast<std::uint8_t>(cursors_[i].row);
  }
}

// Lines 0 clears the window. Rows and columns are clipped to the screen.
void BiosVideo::scroll(int lines, int top, int left, int bottom, int right, std::uint8_t fill,
                       bool down, int p, const Vga &vga) {
  TextScreen &text = page(p);
  const int cols = columns(vga);
  bottom = std::min(bottom, kTextRows - 1);
  right = std::min(right, cols - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = height;
  for (int i = 0; i < height; ++i) {
    const int row = down ? bottom - i : top + i;
    const int from = down ? row - lines : row + lines;
    const bool blank = from < top || from > bottom;
    for (int col = left; col <= right; ++col) {
      if (vga.graphics()) {
        for (int y = 0; y < 8; ++y) {
          if (blank)
            std::memset(cell_row(row, col, y), fill, 8);
          else
            std::memcpy(cell_row(row, col, y), cell_row(from, col, y), 8);
        }
      } else {
        text[row * kTextColumns + col] =
            blank ? static_cast<std::uint16_t>(fill << 8 | ' ') : text[from * kTextColumns + col];
      }
    }
  }
}

// Graphics-mode text covers its whole cell (colour 0 behind the glyph), so a text printed over
// another one of the same length leaves nothing of it.
void BiosVideo::put_char(std::uint8_t ch, std::uint8_t colour, int p, int row, int col,
                         bool keep_attribute, Machine &m) {
  if (!m.vga.graphics()) {
    std::uint16_t &cell = page(p)[row * kTextColumns + col];
    cell = static_cast<std::uint16_t>((keep_attribute ? cell & 0xFF00 : colour << 8) | ch);
    return;
  }
  const std::uint8_t *glyph = graphics_font(m) + 8 * ch;
  for (int y = 0; y < 8; ++y) {
    std::uint8_t *dst = cell_row(row, col, y);
    for (int x = 0; x < 8; ++x) dst[x] = (glyph[y] << x) & 0x80 ? colour : 0;
  }
}

// In mode 13h the character whose glyph the cell's pixels show (any colour on colour 0), or 0.
std::uint16_t BiosVideo::read_char(int p, const Machine &m) const {
  const Cursor &c = cursors_[p];
  if (!m.vga.graphics()) return page(p)[c.row * kTextColumns + c.col];
  std::uint8_t bits[8];
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t *src = cell_row(c.row, c.col, y);
    bits[y] = 0;
    for (int x = 0; x < 8; ++x) bits[y] |= static_cast<std::uint8_t>((src[x] != 0) << (7 - x));
  }
  const std::uint8_t *font = graphics_font(m);
  for (int ch = 0; ch < 256; ++ch)
    if (std::memcmp(font + 8 * ch, bits, 8) == 0) return static_cast<std::uint16_t>(ch);
  return 0;
}

// In text mode the character takes the attribute already in its cell, as does the line that a
// scroll brings in; in mode 13h BL is its colour.
void BiosVideo::teletype(std::uint8_t ch, std::uint8_t colour, int p, Machine &m) {
  Cursor &c = cursors_[p];
  switch (ch) {
    case '\r':
      c.col = 0;
      return;
    case '\n':
      if (++c.row == kTextRows) scroll_last_line(p, m);
      return;
    case '\b':
      if (c.col > 0) --c.col;
      return;
    case '\a':
      return;
    default:
      put_char(ch, colour, p, c.row, c.col, true, m);
      step(p, m);
      return;
  }
}

void BiosVideo::step(int p, Machine &m) {
  Cursor &c = cursors_[p];
  if (++c.col == columns(m.vga)) {
    c.col = 0;
    if (++c.row == kTextRows) scroll_last_line(p, m);
  }
}

void BiosVideo::scroll_last_line(int p, Machine &m) {
  Cursor &c = cursors_[p];
  c.row = kTextRows - 1;
  const std::uint8_t fill =
      m.vga.graphics() ? 0 : static_cast<std::uint8_t>(page(p)[c.row * kTextColumns + c.col] >> 8);
  scroll(1, 0, 0, kTextRows - 1, columns(m.vga) - 1, fill, false, p, m.vga);
}

// AH 13h: CX characters from ES:BP (with an attribute after each when AL bit 1 is set, else BL
// for all) at row DH, column DL of page BH; the cursor stays there unless AL bit 0 is set. CR,
// LF, BS and BEL act as in the teletype.
void BiosVideo::write_string(const pc_regs &r, int p, Machine &m) {
  const auto *s = static_cast<const std::uint8_t *>(r.ptr.data);
  if (!s) return;
  Cursor &c = cursors_[p];
  const Cursor saved = c;
  c.row = std::min<int>(r.h.dh, kTextRows - 1);
  c.col = std::min<int>(r.h.dl, columns(m.vga) - 1);
  const bool attributes = r.h.al & 2;
  for (int i = 0; i < r.x.cx; ++i) {
    const std::uint8_t ch = attributes ? s[2 * i] : s[i];
    const std::uint8_t attribute = attributes ? s[2 * i + 1] : r.h.bl;
    if (ch == '\r' || ch == '\n' || ch == '\b' || ch == '\a') {
      teletype(ch, attribute, p, m);
      continue;
    }
    put_char(ch, attribute, p, c.row, c.col, false, m);
    step(p, m);
  }
  if (!(r.h.al & 1)) c = saved;
}

}  // namespace pc
