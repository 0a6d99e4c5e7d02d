/* conio.h of the DOS compilers: the console in the current mode, and ports. */
#ifndef VGAKIT_DOS_CONIO_H
#define VGAKIT_DOS_CONIO_H

#include "vgakit_dos/ports.h"

/* Each name behind its guard: a program's own enumerator, tag or macro of the name wins
   (vgakit-cc renames the program's own; the last enumerator keeps an enum that loses them all
   valid). */
enum
#ifndef COLORS
COLORS
#endif
{
#ifndef BLACK
  BLACK = 0,
#endif
#ifndef BLUE
  BLUE = 1,
#endif
#ifndef GREEN
  GREEN = 2,
#endif
#ifndef CYAN
  CYAN = 3,
#endif
#ifndef RED
  RED = 4,
#endif
#ifndef MAGENTA
  MAGENTA = 5,
#endif
#ifndef BROWN
  BROWN = 6,
#endif
#ifndef LIGHTGRAY
  LIGHTGRAY = 7,
#endif
#ifndef DARKGRAY
  DARKGRAY = 8,
#endif
#ifndef LIGHTBLUE
  LIGHTBLUE = 9,
#endif
#ifndef LIGHTGREEN
  LIGHTGREEN = 10,
#endif
#ifndef LIGHTCYAN
  LIGHTCYAN = 11,
#endif
#ifndef LIGHTRED
  LIGHTRED = 12,
#endif
#ifndef LIGHTMAGENTA
  LIGHTMAGENTA = 13,
#endif
#ifndef YELLOW
  YELLOW = 14,
#endif
#ifndef WHITE
  WHITE = 15,
#endif
  VGAKIT_DOS_COLORS_END
};
#ifndef BLINK
#define BLINK 128
#endif
/* textmode's modes, the BIOS's numbers; C4350 (43 or 50 lines) and the 40 columns show as 80 x
   25 here. */
enum
#ifndef text_modes
text_modes
#endif
{
#ifndef LASTMODE
  LASTMODE = -1,
#endif
#ifndef BW40
  BW40 = 0,
#endif
#ifndef C40
  C40 = 1,
#endif
#ifndef BW80
  BW80 = 2,
#endif
#ifndef C80
  C80 = 3,
#endif
#ifndef MONO
  MONO = 7,
#endif
#ifndef C4350
  C4350 = 64,
#endif
  VGAKIT_DOS_TEXT_MODES_END
};
#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

VGAKIT_DOS_BEGIN
#ifndef kbhit
int kbhit(void);
#endif
#ifndef getch
int getch(void);
#endif
#ifndef getche
int getche(void);
#endif
#ifndef putch
int putch(int c);
#endif
#ifndef cputs
int cputs(const char *s);
#endif
#ifndef cprintf
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
#endif
/* The screen in the text attribute (textbackground's colour), the cursor at 1, 1. */
#ifndef clrscr
void clrscr(void) __asm__("vgakit_dos_clrscr");
#endif
/* The cursor's line taken out (the lines below move up) or a blank one put in (they move
   down), in the text attribute. */
#ifndef delline
void delline(void);
#endif
#ifndef insline
void insline(void);
#endif
#ifndef clreol
void clreol(void);
#endif
/* The text window, from 1 and inclusive, that the console functions write, wrap, scroll and
   clear in, and that gotoxy, wherex and wherey count from; the cursor to its corner. A window
   off the screen is ignored; textmode gives back the whole screen. */
#ifndef window
void window(int left, int top, int right, int bottom);
#endif
/* Inside the window; a place outside it is ignored. */
#ifndef gotoxy
void gotoxy(int x, int y) __asm__("vgakit_dos_gotoxy");
#endif
#ifndef wherex
int wherex(void);
#endif
#ifndef wherey
int wherey(void);
#endif
#ifndef textcolor
void textcolor(int color);
#endif
#ifndef textbackground
void textbackground(int color);
#endif
#ifndef textattr
void textattr(int attribute);
#endif
#ifndef textmode
void textmode(int mode);
#endif
#ifndef _setcursortype
void _setcursortype(int type);
#endif
/* The text attribute's intensity bit set or cleared; the attribute of the start (light grey on
   black). */
#ifndef highvideo
void highvideo(void);
#endif
#ifndef lowvideo
void lowvideo(void);
#endif
#ifndef normvideo
void normvideo(void);
#endif
/* The text screen's cells (character, attribute) of a rectangle, from 1, from source, and into
   dest with gettext (below); 0 when it is not on the screen. */
#ifndef puttext
int puttext(int left, int top, int right, int bottom, void *source);
#endif
/* The rectangle's cells copied to the one whose top left is (dest_left, dest_top), as they
   were before (the two may overlap); 0 when either is not on the screen. */
#ifndef movetext
int movetext(int left, int top, int right, int bottom, int dest_left, int dest_top);
#endif
/* A line typed at the keyboard, echoed, into buffer + 2: at most buffer[0] - 1 characters,
   their count in buffer[1]; Backspace takes one back, Enter ends it. buffer + 2. */
#ifndef cgets
char *cgets(char *buffer);
#endif
/* The key back into the BIOS's buffer for the next getch; EOF when it is full. */
#ifndef ungetch
int ungetch(int c);
#endif
/* Turbo C's picture of the console: the window, the attributes, the mode and the cursor in
   the window, from 1. */
struct text_info {
  unsigned char winleft, wintop, winright, winbottom;
  unsigned char attribute, normattr, currmode, screenheight, screenwidth, curx, cury;
};
#ifndef gettextinfo
void gettextinfo(struct text_info *info);
#endif
/* Microsoft C's and Watcom's later names. */
#ifndef _kbhit
int _kbhit(void) __asm__("kbhit");
#endif
#ifndef _getch
int _getch(void) __asm__("getch");
#endif
#ifndef _getche
int _getche(void) __asm__("getche");
#endif
#ifndef _putch
int _putch(int c) __asm__("putch");
#endif
#ifndef _cputs
int _cputs(const char *s) __asm__("cputs");
#endif
#ifndef _cprintf
int _cprintf(const char *format, ...) __asm__("cprintf") __attribute__((format(printf, 1, 2)));
#endif
VGAKIT_DOS_END
/* By a name of its own, beside the C library's gettext(const char *). */
#ifndef gettext
int gettext(int left, int top, int right, int bottom, void *dest) __asm__("vgakit_dos_gettext");
#endif

#endif
