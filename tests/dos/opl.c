/* The FM card as a game's sound driver finds and plays it: the timer test at 388h (status with
   both timers reset, then after timer 1 has run out), then A4 on channel 0 for half a second. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>

#define ADLIB 0x388

static void adlib(int reg, int value)
{
  int i;
  outp(ADLIB, reg);
  for (i = 0; i < 6; i++) inp(ADLIB);
  outp(ADLIB + 1, value);
  for (i = 0; i < 35; i++) inp(ADLIB);
}

static int detect(unsigned char *before, unsigned char *after)
{
  int i;
  adlib(4, 0x60);
  adlib(4, 0x80);
  *before = inp(ADLIB);
  adlib(2, 0xFF);
  adlib(4, 0x21);
  for (i = 0; i < 200; i++) inp(ADLIB);
  *after = inp(ADLIB);
  adlib(4, 0x60);
  adlib(4, 0x80);
  return (*before & 0xE0) == 0x00 && (*after & 0xE0) == 0xC0;
}

int main(void)
{
  unsigned char before, after, masked, timer2;
  int i;
  if (!detect(&before, &after)) {
    printf("no FM card: %02X %02X\n", before, after);
    return 1;
  }
  /* Timer 2 masked: it runs out unseen. */
  adlib(3, 0xFF);
  adlib(4, 0x22 | 0x40);
  delay(100);
  masked = inp(ADLIB);
  adlib(4, 0x80);
  /* Timer 2 alone, timer 1 masked: its flag only. */
  adlib(4, 0x42);
  delay(1);
  timer2 = inp(ADLIB);
  adlib(4, 0x60);
  adlib(4, 0x80);
  printf("found: %02X %02X, masked %02X, timer 2 %02X\n", before, after, masked, timer2);

  for (i = 1; i < 0xF6; i++) adlib(i, 0);
  adlib(0x20, 0x01); /* modulator: multiple 1, silent */
  adlib(0x40, 0x3F);
  adlib(0x60, 0xF0);
  adlib(0x80, 0x77);
  adlib(0x23, 0x01); /* carrier: multiple 1, full level, fast attack */
  adlib(0x43, 0x00);
  adlib(0x63, 0xF0);
  adlib(0x83, 0x77);
  adlib(0xC0, 0x00);
  /* 440 Hz: F-number 580 in block 4 (49716 Hz * 580 / 2^16). */
  adlib(0xA0, 580 & 0xFF);
  adlib(0xB0, 0x20 | 4 << 2 | 580 >> 8);
  delay(500);
  adlib(0xB0, 4 << 2 | 580 >> 8);
  delay(200);
  return 0;
}
