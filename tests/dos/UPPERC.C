/* Valid C of the period that C++ refuses, in a file named as DOS named it: new and class as
   names, malloc without a cast, a void pointer into an int pointer, arithmetic on an enum. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <dos.h>

enum shade { DIM = 1, LIT = 4, GLOW };

static volatile int ticks;
static void interrupt (far *old_timer)(void);

static void interrupt far on_timer(void)
{
  ticks++;
  old_timer();
}

int main(void)
{
  int new = 3;
  char *class = malloc(16);
  void *vp = &new;
  int *p = vp;
  enum shade s = DIM;
  unsigned char far *screen = (unsigned char far *)0xA0000000L;

  s = s + 3;
  s++;
  strcpy(class, "plain C");
  old_timer = getvect(8);
  setvect(8, on_timer);
  delay(200);
  setvect(8, old_timer);
  screen[0] = (unsigned char)s;
  printf("new %d class %s shade %d ticks %s\n", *p, class, screen[0], ticks > 0 ? "yes" : "no");
  free(class);
  return 0;
}
