/* A DJGPP program: near pointers into conventional memory, the BIOS tick counter at 46Ch,
   __dpmi_int for the BIOS, _farpokeb through _dos_ds, and the text screen at B8000h. */
#include <dpmi.h>
#include <go32.h>
#include <pc.h>
#include <stdio.h>
#include <string.h>
#include <sys/farptr.h>
#include <sys/nearptr.h>

static void set_mode(int mode)
{
  __dpmi_regs r;
  memset(&r, 0, sizeof r);
  r.x.ax = mode;
  __dpmi_int(0x10, &r);
}

int main(void)
{
  unsigned char *screen;
  volatile unsigned int *tick_count;
  unsigned int start;
  const char *hello = "near and far";
  int x, i;

  if (!__djgpp_nearptr_enable()) return 1;
  screen = (unsigned char *)(__djgpp_conventional_base + 0xA0000);
  tick_count = (volatile unsigned int *)(__djgpp_conventional_base + 0x46C);

  set_mode(0x13);
  for (x = 0; x < 320; x++) screen[50 * 320 + x] = 2;
  for (x = 0; x < 320; x++) _farpokeb(_dos_ds, 0xA0000 + 150 * 320 + x, 14);

  start = *tick_count;
  while (*tick_count - start < 18) ;  /* a second of BIOS ticks */

  set_mode(3);
  for (i = 0; hello[i]; i++) {
    _farpokeb(_dos_ds, 0xB8000 + 2 * (80 * 2 + i), hello[i]);
    _farpokeb(_dos_ds, 0xB8000 + 2 * (80 * 2 + i) + 1, 0x1E);
  }
  printf("waited %u ticks, mode %d\n", *tick_count - start, _farpeekb(_dos_ds, 0x449));
  while (*tick_count - start < 36) ;
  return 0;
}
