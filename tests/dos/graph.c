/* A Watcom or Microsoft C program: graph.h's shapes, fill, palette and text in mode 13h after the
   16-colour VGA mode fails, the mode's sizes, a far buffer, the BIOS keyboard and clock. */
#include <bios.h>
#include <graph.h>
#include <malloc.h>
#include <stdio.h>
#include <string.h>

/* Draws a set of shapes and a text in graphics mode, reading some pixels back as it goes, then
   waits for a key between two clock readings. Results stay in locals until the default text mode
   is back, because the mode change would wipe anything printed earlier. The three reports then
   come out together. */
int main(void)
{
    long before, after, old;
    unsigned short ready, key;
    short vres, mres, pixel, lit = 0, white = 0, x, y;
    char __far *row = _fmalloc(320);
    struct videoconfig vc, text;

    vres = _setvideomode(_VRES16COLOR);
    mres = _setvideomode(_MRES256COLOR);
    _getvideoconfig(&vc);
    _setcolor(4);
    _rectangle(_GFILLINTERIOR, 10, 10, 50, 40);
    _setcolor(2);
    _rectangle(_GBORDER, 60, 10, 100, 40);
    _setcolor(5);
    /* The fill spreads from inside the outline and stops at colour 2, so the border must be closed
       and drawn first. */
    _floodfill(80, 25, 2);
    _setcolor(6);
    _ellipse(_GFILLINTERIOR, 110, 10, 150, 40);
    _ellipse(_GBORDER, 170, 10, 210, 40);
    _setcolor(3);
    _moveto(0, 100);
    _lineto(99, 199);
    old = _remappalette(1, _BRIGHTWHITE);
    _setcolor(1);
    _setpixel(300, 150);
    pixel = _getpixel(30, 25);
    _settextcolor(14);
    _settextposition(20, 1);
    _outtext("Hi");
    /* Text row 20 starts at y = 19 * 8 = 152, and two 8-pixel characters span x 0 to 15. */
    for (y = 152; y < 160; y++)
        for (x = 0; x < 16; x++) {
            lit += _getpixel(x, y) == 14;
            white += _getpixel(x, y) == 15;
        }
    row = _frealloc(row, 640);
    _fmemset(row, 9, 640);
    row = _frealloc(row, 320);
    /* Offset 199 * 320 + 200 plus 120 bytes ends exactly at 64000, the last pixel of the screen. */
    memcpy((char *)0xA0000 + 199 * 320 + 200, row, 120);
    _ffree(row);
    row = _fcalloc(4, 4);
    if (row[15] == 0) _setpixel(319, 0);
    _ffree(row);

    /* This only peeks; the key stays queued for the read below, which waits if there is none. */
    ready = _bios_keybrd(_KEYBRD_READY);
    _bios_timeofday(_TIME_GETCLOCK, &before);
    key = _bios_keybrd(_KEYBRD_READ);
    _bios_timeofday(_TIME_GETCLOCK, &after);
    _setvideomode(_DEFAULTMODE);
    _clearscreen(_GCLEARSCREEN);
    _getvideoconfig(&text);
    printf("config %dx%d %d colours %dx%d mode %d vga %d, text %dx%d %dx%d mode %d\n",
           vc.numxpixels, vc.numypixels, vc.numcolors, vc.numtextcols, vc.numtextrows, vc.mode,
           vc.adapter == _VGA, text.numxpixels, text.numypixels, text.numtextcols,
           text.numtextrows, text.mode);
    printf("vres %d mres %d pixel %d old %06lX text %d white %d\n", vres, mres, pixel, old,
           lit > 0, white);
    printf("ready %04X key %04X ticks %s\n", ready, key, after - before >= 9 ? "passed" : "no");
    return 0;
}
