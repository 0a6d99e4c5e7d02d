/* A program of the period with an overrun of its own, built with the sanitizers: it reaches
   the PC's memory through every view first (far constants, MK_FP, the flat first megabyte,
   DJGPP's near pointers), then writes one score past its table on the far heap. */
#include <stdio.h>
#include <dos.h>
#include <alloc.h>
#include <sys/nearptr.h>

#define VGA ((unsigned char far *)0xA0000000L)
#define TEXT ((unsigned short far *)0xB8000000L)

int main(void)
{
  unsigned char far *mk = MK_FP(0xA000, 0);
  unsigned char *flat = (unsigned char *)0xA0000;
  unsigned char *mono = (unsigned char *)0xB0000000L;
  unsigned char *near_vga = (unsigned char *)(__djgpp_conventional_base + 0xA0000);
  int far *scores = farmalloc(10 * sizeof(int));
  int i;

  VGA[1] = 1;
  mk[2] = 2;
  flat[3] = 3;
  near_vga[4] = 4;
  TEXT[0] = 0x0741;
  mono[0] = 'B';
  fprintf(stderr, "views %d %d %d %d %c %c\n", flat[1], VGA[2], near_vga[3], mk[4],
          TEXT[0] & 0xFF, mono[0]);
  for (i = 0; i <= 10; i++) scores[i] = i;
  return scores[3];
}
