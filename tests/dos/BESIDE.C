/* A program whose headers sit beside it, each ended by Ctrl-Z as editors of the period left
   them: BESIDE.H next to it, which includes one in a folder written in another case, which
   includes its own neighbour. */
#include <stdio.h>
#include "BESIDE.H"

int main(void)
{
  int i;
  for (i = 0; i < 320; i++) VGA[i] = SHADE(i);
  printf("%s %d %d %d\n", GREETING, VGA[0], VGA[100], VGA[319]);
  return 0;
}
