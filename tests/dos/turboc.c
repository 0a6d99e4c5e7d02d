/* A Turbo C program: the screen through a far constant, the palette through the DAC's ports,
   its own keyboard handler on vector 9 declared with Borland's __CPPARGS, and a header named in
   capitals. */
#include <DOS.H>
#include <STDIO.H>
#include "TCGFX.H"

#ifdef __cplusplus
#define __CPPARGS ...
#else
#define __CPPARGS
#endif

unsigned char far *screen = (unsigned char far *)0xA0000000L;
void interrupt (*old_keyboard)(__CPPARGS);
volatile int escape = 0, keys = 0;

void interrupt keyboard(__CPPARGS)
{
  unsigned char scan = inp(0x60);
  keys++;
  if (scan == 1) escape = 1;
  outp(0x20, 0x20);
}

void set_mode(unsigned char mode)
{
  union REGS r;
  r.h.ah = 0;
  r.h.al = mode;
  int86(0x10, &r, &r);
}

main()
{
  int x, y;
  set_mode(0x13);
  outp(0x3C8, 1);
  outp(0x3C9, 63); outp(0x3C9, 0); outp(0x3C9, 0);
  for (y = 0; y < 200; y++)
    for (x = 0; x < 320; x++)
      screen[y * 320 + x] = x < 160 ? BAND_COLOUR : 0;
  old_keyboard = getvect(9);
  setvect(9, keyboard);
  while (!escape)
    while (!(inp(0x3DA) & 8)) ;
  setvect(9, old_keyboard);
  set_mode(3);
  printf("keys %d\n", keys);
  return 0;
}
