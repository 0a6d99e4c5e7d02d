/* The console in mode 13h: printf at gotoxy's place, kbhit and getch, clock() timing, and the
   shift flags through the BIOS and at 417h. */
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <time.h>

int main(void)
{
  union REGS r;
  clock_t start, waited;
  int key, polls = 0;

  r.x.ax = 0x13;
  int86(0x10, &r, &r);
  gotoxy(5, 3);
  printf("Press a key");
  while (!kbhit()) ++polls;
  key = getch();

  start = clock();
  while (clock() - start < CLOCKS_PER_SEC / 2) ;
  waited = clock() - start;
  gotoxy(5, 5);
  printf("Key %c after %s", key, polls > 0 ? "polls" : "none");
  printf(" shift %d %d", bioskey(2), peekb(0x40, 0x17));

  getch();
  r.x.ax = 3;
  int86(0x10, &r, &r);
  printf("half a second: %ld ticks\n", (long)waited);
  return 0;
}
