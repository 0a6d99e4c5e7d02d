/* A Turbo C program, named TCOLD.C in its makefile: NULL as a number, a plain inline function,
   a header by its 8.3 alias, its own PI beside math.h's, textmode back from mode 13h, and a void
   main whose last call leaves 3. */
#include <CONIO.H>
#include <DOS.H>
#include <MATH.H>
#include <STDIO.H>
#include "INPUT_~1.H"

const float PI = 3.0f;
static char name[8] = { NULL };

inline int clamp(int v)
{
  return v < 0 ? 0 : v > 9 ? 9 : v;
}

int kind(int key)
{
  switch (key) {
    case KEY_NONE: return 0;
    case KEY_ESC: return 1;
  }
  return 2;
}

int three(void)
{
  return 3;
}

void main(void)
{
  union REGS r;
  int mode;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  textmode(C80);
  mode = peekb(0x40, 0x49);
  textmode(C4350);
  textmode(LASTMODE);
  printf("null %d %d %d name %d clamp %d %d PI %.1f mode %d %d\n", kind(0), kind(27), kind(5),
         name[0] == NULL, clamp(-4), clamp(12), PI, mode, peekb(0x40, 0x49));
  three();
}
