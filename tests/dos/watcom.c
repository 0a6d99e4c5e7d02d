/* An Open Watcom program: flat video memory, int386, its own timer handler on vector 8 with the
   PIT at 1000 Hz, passing every 55th tick on to the BIOS with _chain_intr. */
#include <conio.h>
#include <dos.h>
#include <i86.h>
#include <stdio.h>

static void (__interrupt __far *old_timer)(void);
static volatile unsigned ticks = 0;
static volatile unsigned chained = 0;

static void __interrupt __far timer(void)
{
    ++ticks;
    if (ticks % 55 == 0) {
        ++chained;
        _chain_intr(old_timer);
    }
    outp(0x20, 0x20);
}

static void set_pit(unsigned divisor)
{
    outp(0x43, 0x36);
    outp(0x40, divisor & 0xFF);
    outp(0x40, divisor >> 8);
}

static unsigned long bios_ticks(void)
{
    union REGS r;
    r.w.ax = 0;
    int386(0x1A, &r, &r);
    return ((unsigned long)r.w.cx << 16) | r.w.dx;
}

int main(void)
{
    union REGS r;
    unsigned char *vga = (unsigned char *)0xA0000;
    unsigned long before;
    int i;

    r.w.ax = 0x13;
    int386(0x10, &r, &r);
    for (i = 0; i < 320 * 100; i++) vga[i] = 4;

    before = bios_ticks();
    old_timer = _dos_getvect(8);
    _disable();
    _dos_setvect(8, timer);
    set_pit(1193);
    _enable();
    while (ticks < 1000)
        while (!(inp(0x3DA) & 8)) ;
    _disable();
    set_pit(0);
    _dos_setvect(8, old_timer);
    _enable();

    r.w.ax = 3;
    int386(0x10, &r, &r);
    printf("ticks %u chained %u bios %lu\n", ticks, chained, bios_ticks() - before);
    return 0;
}
