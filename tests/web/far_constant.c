/* A DOS program that draws through the PC's addresses written as numbers, in the forms the
   period wrote them, each a white pixel of mode 13h at (n, n): the far constant at file scope,
   with a row added inside the cast, or'd with an offset, held in a long, with an offset of its
   own; MK_FP; a flat address of the first megabyte cast to a pointer. */
#include <conio.h>
#include <dos.h>

#define ROW(y) ((unsigned char far *)(0xA0000000L + 320 * (y)))

unsigned char far *vga = (unsigned char far *)0xA0000000L;

int main(void) {
  unsigned long base = 0xA0000000L;
  union REGS r;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  vga[320 * 10 + 10] = 15;
  ROW(20)[20] = 15;
  *((unsigned char far *)(0xa0000000ul | (320 * 8 + 8))) = 15;
  ((unsigned char far *)base)[320 * 40 + 40] = 15;
  *(unsigned char far *)0xA00057C6L = 15; /* 320 * 70 + 70 */
  *(unsigned char far *)MK_FP(0xA000, 320 * 50 + 50) = 15;
  ((unsigned char *)0xA0000)[320 * 60 + 60] = 15;
  getch();
  return 0;
}
