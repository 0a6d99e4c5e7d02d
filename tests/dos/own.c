/* A program with its own gotoxy, sleep and round, beside the headers that declare theirs. */
#include <conio.h>
#include <dos.h>
#include <math.h>
#include <stdio.h>

static int moves = 0;

int gotoxy(int x, int y)
{
  moves += x + y;
  return moves;
}

void sleep(int ticks)
{
  moves += ticks;
}

int round(float f)
{
  return (int)(f + 0.5f);
}

int main(void)
{
  gotoxy(1, 2);
  sleep(10);
  printf("moves %d round %d sqrt %.0f\n", moves, round(2.6f), sqrt(16.0));
  return 0;
}
