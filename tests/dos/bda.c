/* The BIOS data area as programs read it: the keyboard buffer's head and tail at 40h:1Ah and
   1Ch (counted, then emptied by setting the head to the tail), the shift flags at 40h:17h, the
   ticks at 40h:6Ch, also through a flat constant address and a far constant; the text screen
   written at B800h; the mouse through int 33h. */
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

#define BDA(type, offset) ((type far *)MK_FP(0x40, offset))

volatile unsigned short *clock_word = (volatile unsigned short *)0x0000046C;
volatile unsigned char far *shift_far = (volatile unsigned char far *)0x00400017L;

int main(void)
{
    volatile unsigned short far *head = BDA(volatile unsigned short, 0x1A);
    volatile unsigned short far *tail = BDA(volatile unsigned short, 0x1C);
    volatile unsigned short far *ticks = BDA(volatile unsigned short, 0x6C);
    volatile unsigned char far *shift = BDA(volatile unsigned char, 0x17);
    unsigned short far *text = (unsigned short far *)MK_FP(0xB800, 0);
    const char *title = "BIOS DATA";
    union REGS r;
    unsigned short t0, first;
    int i, waiting, buttons, left;

    for (i = 0; title[i]; i++) text[80 + i] = 0x1E00 | title[i];
    t0 = *ticks;
    while (*ticks == t0) delay(1);
    /* Three keys typed while it waits. */
    while ((*tail - *head) / 2 < 3) delay(1);
    waiting = (*tail - *head) / 2;
    first = bioskey(0);
    *head = *tail;
    while (!(*shift & 2)) delay(1);

    r.x.ax = 0;
    int86(0x33, &r, &r);
    buttons = r.x.bx;
    r.x.ax = 1;
    int86(0x33, &r, &r);
    do {
        r.x.ax = 3;
        int86(0x33, &r, &r);
    } while (!(r.x.bx & 1));
    r.x.ax = 5;
    r.x.bx = 0;
    int86(0x33, &r, &r);
    left = r.x.bx;
    printf("waiting %d first %04X left after %d buttons %d presses %d at %d,%d same %d %d\n",
           waiting, first, kbhit(), buttons, left, r.x.cx, r.x.dx,
           clock_word == ticks && *clock_word == *ticks, *shift_far == 2 && shift_far == shift);
    getch();
    return 0;
}
