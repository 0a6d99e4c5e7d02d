/* conio.h of the DOS compilers: the console in the current mode, and ports. */
#ifndef VGAKIT_DOS_CONIO_H
#define VGAKIT_DOS_CONIO_H

#include "vgakit_dos/ports.h"

enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
#define BLINK 128
/* textmode's modes, the BIOS's numbers; C4350 (43 or 50 lines) and the 40 columns show as 80 x
   25 here. */
enum text_modes { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, C4350 = 64 };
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
#ifndef clrscr
void clrscr(void);
#endif
#ifndef clreol
void clreol(void);
#endif
#ifndef gotoxy
void gotoxy(int x, int y);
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
VGAKIT_DOS_END

#endif
