/*
 * Enters mode 13h through int 10h, prints, waits, exits with 5.
 */
#include <conio.h>
#include <dos.h>

void main(void)
{
  union REGS r;
  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  cputs("DOS");
  getch();
  exit(5);
}
