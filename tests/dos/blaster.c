/* The sound card as a game's effects driver finds and drives it: BLASTER read, the DSP reset
   and its version, then 8-bit DMA from conventional memory at 10 kHz: one block of 500 Hz with
   its IRQ at the end, an auto-init buffer of two halves (1000 Hz, 250 Hz) whose first half is
   refilled with 625 Hz after its IRQ and played once more before the DSP leaves auto-init, and a
   block with the mixer's voice level at 0. */
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned base = 0x220, irq = 7, dma = 1;
static volatile int irqs;
static void interrupt (far *old_handler)(void);
static unsigned char far *buffer;

static void interrupt far on_dsp(void)
{
  inp(base + 0xE); /* acknowledges the DSP's 8-bit interrupt */
  irqs++;
  outp(0x20, 0x20);
}

static void dsp_write(int value)
{
  while (inp(base + 0xC) & 0x80) ;
  outp(base + 0xC, value);
}

static int dsp_read(void)
{
  int tries;
  for (tries = 0; tries < 1000 && !(inp(base + 0xE) & 0x80); tries++) ;
  return inp(base + 0xA);
}

static int dsp_reset(void)
{
  outp(base + 6, 1);
  delay(1);
  outp(base + 6, 0);
  return dsp_read() == 0xAA;
}

/* A square wave of `period` samples into `n` bytes. */
static void square(unsigned char far *p, unsigned n, unsigned period)
{
  unsigned i;
  for (i = 0; i < n; i++) p[i] = i % period < period / 2 ? 0xC0 : 0x40;
}

/* Channel 1 reads `n` bytes from `buffer`, once or over and over. */
static void dma_setup(unsigned n, int auto_init)
{
  unsigned long linear = (unsigned long)FP_SEG(buffer) * 16 + FP_OFF(buffer);
  outp(0x0A, 4 | dma);
  outp(0x0C, 0);
  outp(0x0B, (auto_init ? 0x58 : 0x48) | dma);
  outp(0x02, linear & 0xFF);
  outp(0x02, (linear >> 8) & 0xFF);
  outp(0x83, linear >> 16);
  outp(0x03, (n - 1) & 0xFF);
  outp(0x03, (n - 1) >> 8);
  outp(0x0A, dma);
}

/* Milliseconds until the IRQ count reaches `count`, waiting at most 2 s. */
static int wait_irqs(int count)
{
  int waited = 0;
  while (irqs < count && waited < 2000) {
    delay(1);
    waited++;
  }
  return waited;
}

int main(void)
{
  const char *blaster = getenv("BLASTER");
  const char *p;
  int major, minor, t1, t2, t3;
  if (!blaster) {
    printf("no BLASTER\n");
    return 1;
  }
  for (p = blaster; *p; p++) {
    if (*p == 'A') base = (unsigned)strtoul(p + 1, 0, 16);
    if (*p == 'I') irq = atoi(p + 1);
    if (*p == 'D') dma = atoi(p + 1);
  }
  if (!dsp_reset()) {
    printf("no DSP at %X\n", base);
    return 1;
  }
  dsp_write(0xE1);
  major = dsp_read();
  minor = dsp_read();
  printf("DSP %d.%02d at %X irq %u dma %u\n", major, minor, base, irq, dma);

  buffer = MK_FP(0x7000, 0);
  old_handler = getvect(8 + irq);
  setvect(8 + irq, on_dsp);
  outp(0x21, inp(0x21) & ~(1 << irq));
  dsp_write(0xD1);
  dsp_write(0x40);
  dsp_write(256 - 100); /* 100 us a sample */

  square(buffer, 5000, 20);
  dma_setup(5000, 0);
  dsp_write(0x14);
  dsp_write((5000 - 1) & 0xFF);
  dsp_write((5000 - 1) >> 8);
  t1 = wait_irqs(1);
  printf("single: irq after %d ms\n", t1);
  delay(100);

  square(buffer, 1000, 10);
  square(buffer + 1000, 1000, 40);
  irqs = 0;
  dma_setup(2000, 1);
  dsp_write(0x48);
  dsp_write((1000 - 1) & 0xFF);
  dsp_write((1000 - 1) >> 8);
  dsp_write(0x1C);
  t1 = wait_irqs(1);
  square(buffer, 1000, 16);
  t2 = wait_irqs(2);
  dsp_write(0xDA);
  t3 = wait_irqs(3);
  delay(50);
  printf("auto-init: irqs at %d %d %d ms, %d in all\n", t1, t1 + t2, t1 + t2 + t3, irqs);

  outp(base + 4, 0x0A);
  outp(base + 5, 0);
  irqs = 0;
  square(buffer, 1000, 20);
  dma_setup(1000, 0);
  dsp_write(0x14);
  dsp_write((1000 - 1) & 0xFF);
  dsp_write((1000 - 1) >> 8);
  t1 = wait_irqs(1);
  printf("muted: irq after %d ms, voice %02X\n", t1, inp(base + 5));
  dsp_write(0xD3);
  outp(0x21, inp(0x21) | 1 << irq);
  setvect(8 + irq, old_handler);
  return 0;
}
