/* A DOS program that writes the screen through a far constant, which has no place in a page's
   memory: the page must say that it stopped. */
#include <conio.h>
#include <dos.h>

int main(void) {
  unsigned char far *screen = (unsigned char far *)0xA0000000L;
  union REGS r;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  screen[0] = 15;
  getch();
  return 0;
}
