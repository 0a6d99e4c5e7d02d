/* A Turbo C program, named TCOLD.C in its makefile: NULL as a number, a plain inline function,
   a header by its 8.3 alias, its own PI beside math.h's, textmode back from mode 13h, itoa and
   its kin, setmem and movmem, and a void main whose last call leaves 3. */
#include <CONIO.H>
#include <DOS.H>
#include <MEM.H>
#include <STDLIB.H>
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
  char number[12], hex[12], bits[12], marks[8];
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  textmode(C80);
  mode = peekb(0x40, 0x49);
  textmode(C4350);
  textmode(LASTMODE);
  printf("null %d %d %d name %d clamp %d %d PI %.1f mode %d %d\n", kind(0), kind(27), kind(5),
         name[0] == NULL, clamp(-4), clamp(12), PI, mode, peekb(0x40, 0x49));
  itoa(-1234, number, 10);
  ltoa(-56L, hex, 16);
  ultoa(5UL, bits, 2);
  setmem(marks, 7, '*');
  movmem(marks, marks + 1, 6);
  marks[7] = 0;
  movmem("ab", marks, 2);
  printf("itoa %s %s %s %s\n", number, hex, bits, marks);
  three();
}
