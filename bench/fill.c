/* A DOS program of the kind bench/desktop_examples.sh measures: every retrace it writes all
   64000 bytes of the screen, a new colour each time, until Esc. */
#include <conio.h>
#include <dos.h>

unsigned char far *screen = (unsigned char far *)0xA0000000L;

static void set_mode(unsigned char mode)
{
  union REGS r;
  r.h.ah = 0;
  r.h.al = mode;
  int86(0x10, &r, &r);
}

int main(void)
{
  unsigned int i;
  unsigned char colour = 0;
  set_mode(0x13);
  for (;;) {
    while (inp(0x3DA) & 8) ;
    while (!(inp(0x3DA) & 8)) ;
    for (i = 0; i < 64000u; i++) screen[i] = colour;
    colour++;
    if (kbhit() && getch() == 27) break;
  }
  set_mode(3);
  return 0;
}
