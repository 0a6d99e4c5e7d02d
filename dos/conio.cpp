// The console functions of conio.h. In text mode they write characters with the current
// attribute straight into the text screen at B8000h, as the compilers' direct video did; in
// mode 13h through the BIOS teletype.
#include "conio.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/conventional_memory.h"
#include "pc/cpu.h"
#include "pc/interrupts.h"

namespace {

constexpr int kColumns = 80, kRows = 25;
unsigned char attribute = 0x07;

// The text window that window() sets, from 1 and inclusive: where the console functions write,
// wrap, scroll and clear, and what gotoxy and wherex count from.
struct Window {
  int left = 1, top = 1, right = kColumns, bottom = kRows;
} win;

pc_regs video(unsigned char ah, unsigned char al = 0, unsigned char bl = 0) {
  pc_regs r{};
  r.h.ah = ah;
  r.h.al = al;
  r.h.bl = bl;
  pc_int(0x10, &r);
  return r;
}

bool graphics() {
  return video(0x0F).h.al == 0x13;
}

void cursor(int &col, int &row) {
  const pc_regs r = video(0x03);
  col = r.h.dl;
  row = r.h.dh;
}

void set_cursor(int col, int row) {
  pc_regs r{};
  r.h.ah = 0x02;
  r.h.dl = static_cast<unsigned char>(col);
  r.h.dh = static_cast<unsigned char>(row);
  pc_int(0x10, &r);
}

// Interrupt 10h's scroll (06h up, 07h down) of the window's rows from `from` (0-based) down,
// by `lines` (0: blank them all).
void scroll_window(unsigned char function, int from, unsigned char lines) {
  pc_regs r{};
  r.h.ah = function;
  r.h.al = lines;
  r.h.bh = graphics() ? 0 : attribute;
  r.h.ch = static_cast<unsigned char>(from);
  r.h.cl = static_cast<unsigned char>(win.left - 1);
  r.h.dh = static_cast<unsigned char>(win.bottom - 1);
  r.h.dl = static_cast<unsigned char>(win.right - 1);
  pc_int(0x10, &r);
}

void put_text(int c) {
  int col, row;
  cursor(col, row);
  switch (c) {
    case '\r':
      col = win.left - 1;
      break;
    case '\n':
      ++row;
      break;
    case '\b':
      if (col > win.left - 1) --col;
      break;
    case '\a':
      return;
    default: {
      unsigned char *cell = pc_conventional() + 0xB8000 + 2 * (row * kColumns + col);
      cell[0] = static_cast<unsigned char>(c);
      cell[1] = attribute;
      if (++col > win.right - 1) col = win.left - 1, ++row;
    }
  }
  if (row > win.bottom - 1) {
    scroll_window(0x06, win.top - 1, 1);
    row = win.bottom - 1;
  }
  set_cursor(col, row);
}

// A rectangle of the text screen from 1, inclusive, cell by cell with the buffer's.
template <typename Copy>
int each_cell(int left, int top, int right, int bottom, Copy copy) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return 0;
  unsigned char *screen = pc_conventional() + 0xB8000;
  std::size_t at = 0;
  for (int row = top - 1; row < bottom; ++row)
    for (int col = left - 1; col < right; ++col, at += 2)
      copy(screen + 2 * (row * kColumns + col), at);
  return 1;
}

// The window's rows from the cursor's down, by one, up (06h) or down (07h).
void scroll_from_cursor(unsigned char function) {
  int col, row;
  cursor(col, row);
  (void)col;
  scroll_window(function, row, 1);
}

}  // namespace

extern "C" {

int vgakit_dos_gettext(int left, int top, int right, int bottom, void *dest) {
  auto *to = static_cast<unsigned char *>(dest);
  return each_cell(left, top, right, bottom,
                   [to](unsigned char *cell, std::size_t at) { std::memcpy(to + at, cell, 2); });
}

int puttext(int left, int top, int right, int bottom, void *source) {
  const auto *from = static_cast<const unsigned char *>(source);
  return each_cell(left, top, right, bottom, [from](unsigned char *cell, std::size_t at) {
    std::memcpy(cell, from + at, 2);
  });
}

int movetext(int left, int top, int right, int bottom, int dest_left, int dest_top) {
  const int w = right - left, h = bottom - top;
  std::vector<unsigned char> cells(static_cast<std::size_t>(std::max(w + 1, 0)) *
                                   std::max(h + 1, 0) * 2);
  return vgakit_dos_gettext(left, top, right, bottom, cells.data()) &&
         puttext(dest_left, dest_top, dest_left + w, dest_top + h, cells.data());
}

char *cgets(char *buffer) {
  const int most = static_cast<unsigned char>(buffer[0]) - 1;
  int n = 0;
  for (int c; (c = getch()) != '\r';) {
    if (c == 0) {
      getch();  // a key without a character: its scan code
    } else if (c == '\b') {
      if (n > 0) --n, cputs("\b \b");
    } else if (n < most) {
      buffer[2 + n++] = static_cast<char>(c);
      putch(c);
    }
  }
  buffer[1] = static_cast<char>(n);
  buffer[2 + n] = '\0';
  return buffer + 2;
}

void vgakit_dos_clrscr(void) {
  scroll_window(0x06, win.top - 1, 0);
  set_cursor(win.left - 1, win.top - 1);
}

void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;
  win = {left, top, right, bottom};
  set_cursor(left - 1, top - 1);
}

// Inside the window, counted from its corner; a place outside it is ignored.
void vgakit_dos_gotoxy(int x, int y) {
  if (x < 1 || y < 1 || win.left - 1 + x > win.right || win.top - 1 + y > win.bottom) return;
  set_cursor(win.left - 2 + x, win.top - 2 + y);
}

void delline(void) {
  scroll_from_cursor(0x06);
}
void insline(void) {
  scroll_from_cursor(0x07);
}

void gettextinfo(struct text_info *info) {
  int col, row;
  cursor(col, row);
  *info = {static_cast<unsigned char>(win.left),
           static_cast<unsigned char>(win.top),
           static_cast<unsigned char>(win.right),
           static_cast<unsigned char>(win.bottom),
           attribute,
           0x07,
           static_cast<unsigned char>(pc_conventional()[0x449]),
           kRows,
           kColumns,
           static_cast<unsigned char>(col - win.left + 2),
           static_cast<unsigned char>(row - win.top + 2)};
}

void highvideo(void) {
  attribute |= 0x08;
}
void lowvideo(void) {
  attribute &= 0xF7;
}
void normvideo(void) {
  attribute = 0x07;
}

int ungetch(int c) {
  pc_regs r{};
  r.h.ah = 0x05;
  r.x.cx = static_cast<unsigned short>(c & 0xFF);
  pc_int(0x16, &r);
  return r.h.al ? EOF : c & 0xFF;
}

int kbhit(void) {
  pc_regs r{};
  r.h.ah = 0x01;
  pc_int(0x16, &r);
  return r.x.ax != 0;
}

int putch(int c) {
  if (graphics())
    video(0x0E, static_cast<unsigned char>(c), 15);  // white, as the console's
  else
    put_text(c & 0xFF);
  return c & 0xFF;
}

int getche(void) {
  const int c = getch();
  if (c) putch(c);
  return c;
}

int cputs(const char *s) {
  int last = 0;
  for (; *s; ++s) last = putch(static_cast<unsigned char>(*s));
  return last;
}

int cprintf(const char *format, ...) {
  pc::cpu::Guard guard;  // interrupts wait for the formatting's end, as for the PC's own code
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> text(n > 0 ? n + 1 : 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  cputs(text.data());
  return n;
}

void clreol(void) {
  int col, row;
  cursor(col, row);
  pc_regs r{};
  r.h.ah = 0x06;
  r.h.bh = graphics() ? 0 : attribute;
  r.h.ch = r.h.dh = static_cast<unsigned char>(row);
  r.h.cl = static_cast<unsigned char>(col);
  r.h.dl = static_cast<unsigned char>(win.right - 1);
  pc_int(0x10, &r);
}

int wherex(void) {
  int col, row;
  cursor(col, row);
  return col - win.left + 2;
}

int wherey(void) {
  int col, row;
  cursor(col, row);
  return row - win.top + 2;
}

void textcolor(int color) {
  attribute = static_cast<unsigned char>((attribute & 0x70) | (color & 0x8F));
}

void textbackground(int color) {
  attribute = static_cast<unsigned char>((attribute & 0x8F) | (color & 0x07) << 4);
}

void textattr(int a) {
  attribute = static_cast<unsigned char>(a);
}

// The BIOS's mode; LASTMODE the text mode before the last one set.
void textmode(int mode) {
  static int current = -1, last = C80;
  const int now = pc_conventional()[0x449];
  if (current < 0) current = now == 0x13 ? C80 : now;
  if (mode == LASTMODE) mode = last;
  last = current;
  current = mode;
  win = Window{};
  video(0x00, static_cast<unsigned char>(mode == C4350 ? C80 : mode));
}

// The cursor's scan lines through interrupt 10h AH 01h: none, the whole cell, or the underline.
void _setcursortype(int type) {
  pc_regs r{};
  r.h.ah = 0x01;
  r.x.cx = type == _NOCURSOR ? 0x2000 : type == _SOLIDCURSOR ? 0x000F : 0x0E0F;
  pc_int(0x10, &r);
}

}  // extern "C"
