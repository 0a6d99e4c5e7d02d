/* graph.h of Open Watcom and Microsoft C: the graphics library, in the BIOS's text modes and in
   320 x 200 with 256 colours (mode 13h), where it draws. No viewports, windows, fill masks or
   line styles: the whole screen, solid. */
#ifndef VGAKIT_DOS_GRAPH_H
#define VGAKIT_DOS_GRAPH_H

#include "vgakit_dos/begin.h"

/* _setvideomode's modes, the BIOS's numbers: the PC has mode 13h and shows the text modes as 80
   x 25; the others fail. */
#define _MAXRESMODE (-3)
#define _MAXCOLORMODE (-2)
#define _DEFAULTMODE (-1)
#define _TEXTBW40 0
#define _TEXTC40 1
#define _TEXTBW80 2
#define _TEXTC80 3
#define _MRES4COLOR 4
#define _MRESNOCOLOR 5
#define _HRESBW 6
#define _TEXTMONO 7
#define _MRES16COLOR 13
#define _HRES16COLOR 14
#define _ERESNOCOLOR 15
#define _ERESCOLOR 16
#define _VRES2COLOR 17
#define _VRES16COLOR 18
#define _MRES256COLOR 19

/* _rectangle's and _ellipse's control. */
#define _GBORDER 2
#define _GFILLINTERIOR 3

/* _clearscreen's areas, all the whole screen here. */
#define _GCLEARSCREEN 0
#define _GVIEWPORT 1
#define _GWINDOW 2

/* _remappalette's colours: 00BBGGRRh, six bits each. */
#define _BLACK 0x000000L
#define _BLUE 0x2A0000L
#define _GREEN 0x002A00L
#define _CYAN 0x2A2A00L
#define _RED 0x00002AL
#define _MAGENTA 0x2A002AL
#define _BROWN 0x00152AL
#define _WHITE 0x2A2A2AL
#define _GRAY 0x151515L
#define _LIGHTBLUE 0x3F1515L
#define _LIGHTGREEN 0x153F15L
#define _LIGHTCYAN 0x3F3F15L
#define _LIGHTRED 0x15153FL
#define _LIGHTMAGENTA 0x3F153FL
#define _YELLOW 0x153F3FL
#define _BRIGHTWHITE 0x3F3F3FL

/* _getvideoconfig's adapters and monitors: the PC has a VGA with an analogue colour monitor. */
#define _MDPA 1
#define _CGA 2
#define _EGA 4
#define _MCGA 8
#define _VGA 16
#define _SVGA 32
#define _MONO 1
#define _COLOR 2
#define _ENHCOLOR 4
#define _ANALOGMONO 8
#define _ANALOGCOLOR 16
#define _ANALOG (_ANALOGMONO | _ANALOGCOLOR)

/* The mode's sizes: pixels 0 in a text mode; memory in KiB. */
struct videoconfig {
  short numxpixels, numypixels, numtextcols, numtextrows, numcolors, bitsperpixel,
      numvideopages, mode, adapter, monitor, memory;
};

struct xycoord {
  short xcoord, ycoord;
};
struct rccoord {
  short row, col;
};

VGAKIT_DOS_BEGIN
/* The number of text rows, 0 when the mode is not there. */
#ifndef _setvideomode
short _setvideomode(short mode);
#endif
#ifndef _getvideoconfig
struct videoconfig *_getvideoconfig(struct videoconfig *config);
#endif
#ifndef _setcolor
short _setcolor(short color);
#endif
#ifndef _getcolor
short _getcolor(void);
#endif
/* The pixel's colour before, -1 off the screen or in a text mode. */
#ifndef _setpixel
short _setpixel(short x, short y);
#endif
#ifndef _getpixel
short _getpixel(short x, short y);
#endif
#ifndef _moveto
struct xycoord _moveto(short x, short y);
#endif
#ifndef _getcurrentposition
struct xycoord _getcurrentposition(void);
#endif
/* The drawing functions return 0 in a text mode. */
#ifndef _lineto
short _lineto(short x, short y);
#endif
#ifndef _rectangle
short _rectangle(short control, short x1, short y1, short x2, short y2);
#endif
/* The ellipse that the rectangle bounds. */
#ifndef _ellipse
short _ellipse(short control, short x1, short y1, short x2, short y2);
#endif
/* Fills with the current colour from (x, y) to pixels of the boundary colour. */
#ifndef _floodfill
short _floodfill(short x, short y, short boundary);
#endif
/* Text at the text position, in the text colour. */
#ifndef _outtext
void _outtext(const char *text);
#endif
#ifndef _settextcolor
short _settextcolor(short color);
#endif
#ifndef _gettextcolor
short _gettextcolor(void);
#endif
/* Row and column from 1. */
#ifndef _settextposition
struct rccoord _settextposition(short row, short col);
#endif
#ifndef _gettextposition
struct rccoord _gettextposition(void);
#endif
#ifndef _clearscreen
void _clearscreen(short area);
#endif
/* The colour before, -1 when the pixel value is not one of the mode's. */
#ifndef _remappalette
long _remappalette(short pixel, long color);
#endif
VGAKIT_DOS_END

#endif
