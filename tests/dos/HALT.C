/* A timer program whose assembly is in a file it includes, as the period split them: the
   interrupt flag through cli, sti, pushf and popf, and hlt waiting for the timer. */
#include <stdio.h>
#include <dos.h>
#include "HALT_ISR.C"

int main(void)
{
  unsigned t0, t1, before, during, after, t2, t3;
  unsigned short on, off;

  old_timer = getvect(8);
  setvect(8, on_timer);
  t0 = ticks;
  halt();
  t1 = ticks;
  held(&before, &during, &after, &off);
  on = flags();
  t2 = ticks;
  clear_then_set();
  halt();
  t3 = ticks;
  setvect(8, old_timer);
  printf("hlt %u, held %u, after popf %u, IF on %d off %d, after sti %u\n", t1 - t0,
         during - before, after - during, (on & 0x200) != 0, (off & 0x200) != 0, t3 - t2);
  return 0;
}
