/* The speaker for the page's sound: sound(440) until a key, then 880 Hz programmed through
   channel 2 and port 61h until another key, then silence until a third. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

int main(void) {
  sound(440);
  printf("440\n");
  getch();
  nosound();
  outp(0x43, 0xB6);
  outp(0x42, 1193182 / 880 & 0xFF);
  outp(0x42, 1193182 / 880 >> 8);
  outp(0x61, inp(0x61) | 3);
  printf("880\n");
  getch();
  outp(0x61, inp(0x61) & ~3);
  printf("silent\n");
  getch();
  return 0;
}
