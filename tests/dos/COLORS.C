/* A Turbo C program with colours of its own beside conio.h's: its own enum of the colour
   names and WHITE as a macro before the header, a display kind of its own whose names meet
   textmode's, a BLINK flag and a COLORS of its own, all at file scope. */
#define WHITE 15
#include <conio.h>
#include <stdio.h>
#include "COLORS.H"

typedef enum { TEXT, MONO, COLOR } display;
int BLINK = 2;
COLORS border = LIGHTRED;

int main(void)
{
  display d = MONO;
  textmode(C80);
  printf("own %d %d %d, macro %d, display %d, blink %d, border %d, conio %d\n", BLACK, BLUE,
         YELLOW, WHITE, d, BLINK, border, LIGHTCYAN);
  return 0;
}
