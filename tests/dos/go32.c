/* A DJGPP program: a picture put into video memory with dosmemput and read back with dosmemget,
   a row through _farnspokeb, bands copied with movedata from _my_ds() at pointers cast to
   unsigned (a static buffer and a block of the heap), its timer handler chained to the BIOS's and its keyboard handler
   behind an iret wrapper, both through go32's calls, uclock's half second, F1 and the grey Up
   through getkey and getxkey with keys.h's names, blocks of conventional memory through a
   selector, the near pointers' base both ways, and its own start-up flags. */
#include <crt0.h>
#include <dpmi.h>
#include <go32.h>
#include <keys.h>
#include <pc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/farptr.h>
#include <sys/movedata.h>
#include <sys/nearptr.h>
#include <sys/segments.h>
#include <time.h>

int _crt0_startup_flags = _CRT0_FLAG_NEARPTR | _CRT0_FLAG_NONMOVE_SBRK;
static unsigned char picture[320 * 100];
static unsigned char band[320 * 10];
static volatile int ticks = 0, keys = 0, escape = 0;

static void timer_handler(void)
{
  ticks++;
}

static void keyboard_handler(void)
{
  unsigned char scan = inportb(0x60);
  if (!(scan & 0x80)) keys++;
  if (scan == 1) escape = 1;
  outportb(0x20, 0x20);
}

int main(void)
{
  _go32_dpmi_seginfo old_timer, new_timer, old_keyboard, new_keyboard;
  __dpmi_regs r;
  unsigned char back[4], *heap_band;
  unsigned int bios_before, bios_after;
  uclock_t start;
  _go32_dpmi_seginfo block;
  int x, seen, f1, up, segment, selector, found, freed;

  memset(&r, 0, sizeof r);
  r.x.ax = 0x13;
  __dpmi_int(0x10, &r);
  memset(picture, 3, sizeof picture);
  dosmemput(picture, sizeof picture, 0xA0000);
  _farsetsel(_dos_ds);
  for (x = 0; x < 320; x++) _farnspokeb(0xA0000 + 150 * 320 + x, 14);
  dosmemget(0xA0000 + 99 * 320, sizeof back, back);
  memset(band, 5, sizeof band);
  movedata(_my_ds(), (unsigned)band, _dos_ds, 0xA0000 + 170 * 320, sizeof band);
  heap_band = malloc(sizeof band);
  memset(heap_band, 1, sizeof band);
  movedata(_my_ds(), (unsigned)heap_band, _dos_ds, 0xA0000 + 180 * 320, sizeof band);
  free(heap_band);

  _go32_dpmi_get_protected_mode_interrupt_vector(8, &old_timer);
  new_timer.pm_offset = (unsigned long)timer_handler;
  new_timer.pm_selector = _go32_my_cs();
  _go32_dpmi_chain_protected_mode_interrupt_vector(8, &new_timer);
  bios_before = _farpeekl(_dos_ds, 0x46C);
  start = uclock();
  while (uclock() - start < UCLOCKS_PER_SEC / 2) ;
  seen = ticks;
  bios_after = _farpeekl(_dos_ds, 0x46C);
  _go32_dpmi_set_protected_mode_interrupt_vector(8, &old_timer);

  _go32_dpmi_get_protected_mode_interrupt_vector(9, &old_keyboard);
  new_keyboard.pm_offset = (unsigned long)keyboard_handler;
  new_keyboard.pm_selector = _my_cs();
  _go32_dpmi_allocate_iret_wrapper(&new_keyboard);
  _go32_dpmi_set_protected_mode_interrupt_vector(9, &new_keyboard);
  while (!escape) __dpmi_yield();
  _go32_dpmi_set_protected_mode_interrupt_vector(9, &old_keyboard);
  _go32_dpmi_free_iret_wrapper(&new_keyboard);
  f1 = getkey();
  up = getxkey();

  segment = __dpmi_allocate_dos_memory(0x100, &selector);
  _farpokeb(selector, 0xFF, 0x5A);
  dosmemget(segment * 16 + 0xFF, 1, back);
  block.size = 0x10;
  _go32_dpmi_allocate_dos_memory(&block);
  found = back[0] == 0x5A && block.rm_segment == segment + 0x101;
  freed = __dpmi_free_dos_memory(selector) | _go32_dpmi_free_dos_memory(&block);

  r.x.ax = 3;
  __dpmi_int(0x10, &r);
  printf("back %d %d ticks %d bios %u keys %d getkey %03X getxkey %03X dos memory %d %d\n",
         back[1], back[3], seen, bios_after - bios_before, keys, f1, up, found, freed);
  printf("names %d base %d free %d\n", f1 == K_F1 && up == K_EUp,
         (unsigned char *)(0xA0000 - __djgpp_base_address) ==
             (unsigned char *)(__djgpp_conventional_base + 0xA0000),
         _go32_dpmi_remaining_physical_memory() > 0);
  return 0;
}
