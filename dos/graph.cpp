// graph.h over the PC as a program of the period drove it: the mode through interrupt 10h (and
// the BIOS data area's byte at 449h), pixels in video memory at A0000h, the palette through the
// DAC's ports, text through the BIOS's teletype in mode 13h and into B8000h in a text mode.
#include "graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "pc/conventional_memory.h"
#include "pc/interrupts.h"
#include "vgakit_dos/ports.h"

namespace {

// Mode 13h's picture, one byte a pixel; its 200 lines over 25 text rows give glyphs 8 lines high.
constexpr int kWidth = 320, kHeight = 200, kRows = 25;

// Pixels and text each keep their own colour and position. The text position counts from 1, and
// text_col may stand one past the last column after _outtext has filled a row.
short colour = 15, text_colour = 7;
int at_x = 0, at_y = 0;
int text_row = 1, text_col = 1;
// -1 until the first _setvideomode, which notes the mode it found so that _DEFAULTMODE can go back
// to it.
int first_mode = -1;

pc_regs video(unsigned short ax, unsigned short bx = 0) {
  pc_regs r{};
  r.x.ax = ax;
  r.x.bx = bx;
  pc_int(0x10, &r);
  return r;
}

// Read afresh at each call, so a mode the program set through interrupt 10h itself is seen here
// too.
int mode() {
  return pc_conventional()[0x449];
}
bool graphics() {
  return mode() == 0x13;
}
int columns() {
  return graphics() ? kWidth / 8 : 80;
}
unsigned char *screen() {
  return pc_conventional() + 0xA0000;
}

// Clips to the screen but does not look at the mode: callers check graphics() first.
void plot(int x, int y) {
  if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
    screen()[y * kWidth + x] = static_cast<unsigned char>(colour);
}

// Clipped before the loop, so ends far off the screen cost no steps; plot rejects a row outside
// it.
void span(int x1, int x2, int y) {
  for (int x = std::max(x1, 0); x <= std::min(x2, kWidth - 1); ++x) plot(x, y);
}

// Bresenham's line, both ends drawn. dy is kept negative, so err weighs the two axes against each
// other: (0,0) to (3,1) starts with err 2 and plots (0,0), (1,0), (2,1), (3,1).
void line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  for (int err = dx + dy;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    // Both tests use the error from before the step, so that one pass can move along both axes.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

// An ellipse's half extent along one axis at distance d from its centre along the other.
double half(double r, double other, double d) {
  // A box one pixel thick has no extent along the other axis: the full r is returned instead of
  // dividing by zero.
  if (other <= 0) return r;
  // With r 10, other 5 and d 3, t is 0.64 and the half extent 8. A t at or below 0 gives 0, which
  // keeps sqrt from a negative number.
  const double t = 1 - (d / other) * (d / other);
  return t <= 0 ? 0 : r * std::sqrt(t);
}

// The BIOS counts rows and columns from 0; the zeroed BH selects page 0.
void set_cursor() {
  pc_regs r{};
  r.h.ah = 0x02;
  r.h.dh = static_cast<unsigned char>(text_row - 1);
  r.h.dl = static_cast<unsigned char>(text_col - 1);
  pc_int(0x10, &r);
}

void put_text_cell(int c) {
  unsigned char *cell = pc_conventional() + 0xB8000 + 2 * ((text_row - 1) * 80 + text_col - 1);
  cell[0] = static_cast<unsigned char>(c);
  // Bit 4 of the colour becomes the attribute's blink bit: 20 (14h) is stored as 84h. The
  // background is black.
  cell[1] = static_cast<unsigned char>((text_colour & 15) | (text_colour & 16 ? 0x80 : 0));
}

// The BIOS's teletype draws the glyph in colour BL; it would scroll the screen after the last
// cell, which is left out.
void put_graphics_cell(int c) {
  if (text_row == kRows && text_col == columns()) return;
  set_cursor();
  video(static_cast<unsigned short>(0x0E00 | (c & 0xFF)),
        static_cast<unsigned short>(text_colour & 0xFF));
}

}  // namespace

extern "C" {

short _setvideomode(short wanted) {
  if (first_mode < 0) first_mode = mode();
  int bios = wanted == _DEFAULTMODE                             ? first_mode
             : wanted == _MAXRESMODE || wanted == _MAXCOLORMODE ? _MRES256COLOR
                                                                : wanted;
  const bool text = bios <= _TEXTC80 || bios == _TEXTMONO;
  // AL has bit 7 for "keep the video memory", so a mode number must fit in the seven bits below
  // it.
  if (bios < 0 || bios > 0x7F) return 0;
  video(static_cast<unsigned short>(bios));
  // The mode is read back to learn whether the switch took place; a text mode answered with mode 3
  // counts as success. Colours and positions are reset only after this test.
  if (mode() != bios && !(text && mode() == 3)) return 0;
  colour = graphics() ? 15 : 7;
  text_colour = 7;
  at_x = at_y = 0;
  text_row = text_col = 1;
  return kRows;
}

struct videoconfig *_getvideoconfig(struct videoconfig *config) {
  const bool g = graphics();
  *config = videoconfig{};
  config->numxpixels = g ? kWidth : 0;
  config->numypixels = g ? kHeight : 0;
  config->numtextcols = static_cast<short>(columns());
  config->numtextrows = kRows;
  config->numcolors = g ? 256 : 16;
  config->bitsperpixel = g ? 8 : 4;
  config->numvideopages = 1;
  config->mode = static_cast<short>(mode());
  config->adapter = _VGA;
  config->monitor = _ANALOGCOLOR;
  config->memory = 256;
  return config;
}

short _setcolor(short c) {
  const short before = colour;
  colour = static_cast<short>(c & 0xFF);
  return before;
}
short _getcolor(void) {
  return colour;
}

// The read comes first because it also checks: -1 means no mode 13h or a point off the screen, and
// nothing is drawn.
short _setpixel(short x, short y) {
  const short before = _getpixel(x, y);
  if (before >= 0) plot(x, y);
  return before;
}

short _getpixel(short x, short y) {
  if (!graphics() || x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
  return screen()[y * kWidth + x];
}

struct xycoord _moveto(short x, short y) {
  const struct xycoord before = _getcurrentposition();
  at_x = x;
  at_y = y;
  return before;
}

struct xycoord _getcurrentposition(void) {
  return {static_cast<short>(at_x), static_cast<short>(at_y)};
}

// The position moves to the end drawn, so calls in a row join up. It may lie off the screen, as
// the line is clipped pixel by pixel.
short _lineto(short x, short y) {
  if (!graphics()) return 0;
  line(at_x, at_y, x, y);
  at_x = x;
  at_y = y;
  return 1;
}

short _rectangle(short control, short x1, short y1, short x2, short y2) {
  if (!graphics()) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    if (control == _GFILLINTERIOR || y == y1 || y == y2) {
      span(x1, x2, y);
    } else {
      plot(x1, y);
      plot(x2, y);
    }
  }
  return 1;
}

// Each row's two ends, and each column's, so that the border has no gaps where it is steep.
short _ellipse(short control, short x1, short y1, short x2, short y2) {
  if (!graphics()) return 0;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
  // At the top row of a box 0..10 by 0..4 the half extent is 0, so this pass plots only x = 5
  // there; the pass over the columns adds (4,0) and (6,0). A filled ellipse needs the rows alone.
  for (int y = y1; y <= y2; ++y) {
    const double h = half(rx, ry, y - cy);
    const int left = static_cast<int>(std::lround(cx - h)),
              right = static_cast<int>(std::lround(cx + h));
    if (control == _GFILLINTERIOR) {
      span(left, right, y);
    } else {
      plot(left, y);
      plot(right, y);
    }
  }
  for (int x = x1; x <= x2 && control != _GFILLINTERIOR; ++x) {
    const double v = half(ry, rx, x - cx);
    plot(x, static_cast<int>(std::lround(cy - v)));
    plot(x, static_cast<int>(std::lround(cy + v)));
  }
  return 1;
}

short _floodfill(short x, short y, short boundary) {
  if (_getpixel(x, y) < 0 || _getpixel(x, y) == (boundary & 0xFF)) return 0;
  // Marked when pushed, so a pixel enters the list once at most. The colour on the screen could
  // not tell this, since a painted pixel need not match the boundary.
  std::vector<bool> seen(kWidth * kHeight);
  std::vector<int> todo{y * kWidth + x};
  seen[todo[0]] = true;
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    screen()[at] = static_cast<unsigned char>(colour);
    const int px = at % kWidth, py = at / kWidth;
    const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto &n : next) {
      // Tested as coordinates, before the index is made: x = 320 would otherwise run on into the
      // next row's first pixel.
      if (n[0] < 0 || n[0] >= kWidth || n[1] < 0 || n[1] >= kHeight) continue;
      const int i = n[1] * kWidth + n[0];
      if (seen[i] || screen()[i] == (boundary & 0xFF)) continue;
      seen[i] = true;
      todo.push_back(i);
    }
  }
  return 1;
}

void _outtext(const char *text) {
  for (; *text; ++text) {
    // The wrap waits for the next character, so a newline right after a full row moves down one
    // row, not two. On the last row text starts over at column 1 without scrolling.
    if (*text == '\n' || text_col > columns()) {
      text_col = 1;
      text_row = std::min(text_row + 1, kRows);
      if (*text == '\n') continue;
    }
    if (graphics())
      put_graphics_cell(static_cast<unsigned char>(*text));
    else
      put_text_cell(static_cast<unsigned char>(*text));
    ++text_col;
  }
  // After a full row the column is past the edge, so the BIOS's cursor is not sent there.
  if (text_col <= columns()) set_cursor();
}

short _settextcolor(short c) {
  const short before = text_colour;
  text_colour = static_cast<short>(c & 0xFF);
  return before;
}
short _gettextcolor(void) {
  return text_colour;
}

// Out-of-range values are clamped: row 0, column 100 in mode 13h becomes row 1, column 40.
struct rccoord _settextposition(short row, short col) {
  const struct rccoord before = _gettextposition();
  text_row = std::clamp<int>(row, 1, kRows);
  text_col = std::clamp<int>(col, 1, columns());
  set_cursor();
  return before;
}

struct rccoord _gettextposition(void) {
  return {static_cast<short>(text_row), static_cast<short>(text_col)};
}

// The area asked for is ignored and the whole screen cleared. The text position goes home; the
// pixel position stays.
void _clearscreen(short) {
  if (graphics()) {
    std::memset(screen(), 0, kWidth * kHeight);
  } else {
    unsigned char *cells = pc_conventional() + 0xB8000;
    for (int i = 0; i < 80 * kRows; ++i) cells[2 * i] = ' ', cells[2 * i + 1] = 0x07;
  }
  text_row = text_col = 1;
  set_cursor();
}

// A text mode's colours are DAC entries through the attribute registers (interrupt 10h AX
// 1007h); the entry is read back through port 3C7h, written through 3C8h.
long _remappalette(short pixel, long rgb) {
  if (pixel < 0 || pixel > (graphics() ? 255 : 15)) return -1;
  const auto entry = static_cast<unsigned char>(
      graphics() ? pixel : video(0x1007, static_cast<unsigned short>(pixel)).h.bh);
  outportb(0x3C7, entry);
  // The DAC hands out red, green and blue in turn, so the three reads must keep this order.
  const long r = inportb(0x3C9), g = inportb(0x3C9), b = inportb(0x3C9);
  outportb(0x3C8, entry);
  // Six bits a component, red in the lowest byte: 3F0000h is full blue. The old colour is returned
  // in the same layout, so passing it back restores the entry.
  outportb(0x3C9, static_cast<unsigned char>(rgb & 0x3F));
  outportb(0x3C9, static_cast<unsigned char>(rgb >> 8 & 0x3F));
  outportb(0x3C9, static_cast<unsigned char>(rgb >> 16 & 0x3F));
  return b << 16 | g << 8 | r;
}

}  // extern "C"
