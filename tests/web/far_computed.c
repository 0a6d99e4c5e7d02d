/* A DOS program whose far pointer is made at run time from a segment, which has no place in
   a page's memory, and that holds a flat address of the PC as a number: the build warns of the
   number, the page says why the program stopped. */
#include <dos.h>
#include <stdio.h>

unsigned long segment = 0xA000;

int main(void) {
  unsigned long flat = 0xA0000;
  unsigned char far *screen = (unsigned char far *)(segment << 16);
  union REGS r;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  printf("flat %lx\n", flat);
  screen[0] = 15;
  return 0;
}
