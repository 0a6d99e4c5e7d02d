/* A Turbo C program: the screen through MK_FP at file scope, through the far constant and
   through MK_FP of a segment in a variable, every pixel at a 16-bit offset, which goes negative
   past 32767 and wraps inside segment A000h; and a row above the screen. */
#include <CONIO.H>
#include <DOS.H>
#include <STDIO.H>

unsigned char far *vga = MK_FP(0xA000, 0);
unsigned char far *screen = (unsigned char far *)0xA0000000L;

void set_mode(unsigned char mode)
{
  union REGS r;
  r.h.ah = 0;
  r.h.al = mode;
  int86(0x10, &r, &r);
}

main()
{
  short x, y, offset;
  unsigned char above[9];
  unsigned segment = 0xA000;
  unsigned char far *at = MK_FP(segment, 0);
  set_mode(0x13);
  for (y = 0; y < 200; y++)
    for (x = 0; x < 320; x++) {
      offset = y * 320 + x;
      if (x < 100)
        vga[offset] = 1;
      else if (x < 200)
        screen[offset] = 2;
      else
        at[offset] = 3;
    }
  for (x = 0; x < 3; x++) {
    vga[x - 320] = 7;
    screen[x + 3 - 320] = 8;
    at[x + 6 - 320] = 9;
  }
  for (x = 0; x < 9; x++) above[x] = peekb(0xA000, 65216u + x);
  getch();
  set_mode(3);
  printf("above the screen:");
  for (x = 0; x < 9; x++) printf(" %d", above[x]);
  printf("\n");
  return 0;
}
