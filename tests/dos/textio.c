/* A text-mode program of Turbo C and Microsoft C: a box saved with gettext, the screen cleared
   in the text attribute and the box put back with puttext, bright text through highvideo, a line
   taken out with delline, the box moved with movetext, gettextinfo, a key pushed back with
   ungetch, a line typed through cgets, text in a window, the underscored names of Microsoft C 7,
   the DAC read back through its ports, and far strings. */
#include <conio.h>
#include <dos.h>
#include <string.h>

char box[2 * 10 * 3];

int main(void)
{
    char far *name = "VGA";
    char copy[8], line[8], *typed;
    struct text_info info;
    int key, again, red, wx, wy;

    textattr(0x17);
    clrscr();
    gotoxy(3, 2);
    cputs("saved");
    gettext(1, 1, 10, 3, box);
    clrscr();
    puttext(31, 11, 40, 13, box);
    movetext(31, 11, 40, 13, 51, 15);
    highvideo();
    gotoxy(1, 5);
    _cputs("bright");
    normvideo();
    gotoxy(1, 20);
    cputs("line A");
    gotoxy(1, 21);
    cputs("line B");
    gotoxy(3, 20);
    delline();
    gettextinfo(&info);
    _outp(0x3C8, 9);
    _outp(0x3C9, 40); _outp(0x3C9, 20); _outp(0x3C9, 10);
    _outp(0x3C7, 9);
    red = _inp(0x3C9);
    _fstrcpy(copy, name);
    _fstrcat(copy, "13");
    ungetch('u');
    key = _getch();
    while (!_kbhit()) ;
    again = _getch();
    line[0] = sizeof line - 2;
    gotoxy(1, 9);
    typed = cgets(line);
    gotoxy(1, 7);
    _cprintf("key %c then %c red %d far %s %d %d attributes %02X %02X %02X info %02X %d,%d %d",
             key, again, red, copy, (int)_fstrlen(copy), _fstrcmp(copy, "VGA13"),
             peekb(0xB800, 2 * (4 * 80) + 1), peekb(0xB800, 2 * (11 * 80 + 32) + 1),
             peekb(0xB800, 2 * (20 * 80 + 70) + 1), info.attribute, info.curx, info.cury,
             info.screenheight);
    window(60, 22, 70, 24);
    textattr(0x4E);
    clrscr();
    cputs("window wraps here");
    wx = wherex();
    wy = wherey();
    gotoxy(20, 1);  /* outside the window: ignored */
    gettextinfo(&info);
    window(1, 1, 80, 25);
    textattr(0x07);
    gotoxy(1, 10);
    cprintf("typed %s %d window %d,%d %d,%d %d-%d %02X %02X", typed, line[1], wx, wy, info.curx,
            info.cury, info.winleft, info.winright, peekb(0xB800, 2 * (23 * 80 + 69) + 1),
            peekb(0xB800, 2 * (23 * 80 + 70) + 1));
    getch();
    return 0;
}
