/* The speaker: sound and nosound, then channel 2 and port 61h programmed by hand. */
#include <conio.h>
#include <dos.h>

int main(void)
{
  sound(440);
  delay(100);
  nosound();
  delay(50);
  outp(0x43, 0xB6);
  outp(0x42, 1193182 / 880 & 0xFF);
  outp(0x42, 1193182 / 880 >> 8);
  outp(0x61, inp(0x61) | 3);
  delay(200);
  outp(0x61, inp(0x61) & ~3);
  return 0;
}
