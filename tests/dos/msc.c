/* A Microsoft C program: a huge block past 64 KiB, _fmemset on the screen, the DAC and the
   sequencer through outp and outpw, its own handler on the timer's vector 1Ch chaining the old
   one, _bios_keybrd, the date and time from DOS, a block of conventional memory, a structure of
   its own named as Turbo C's, and a service on vector 61h whose handler takes the registers. */
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <malloc.h>
#include <memory.h>
#include <stdio.h>

void (_interrupt _far *old_tick)(void);
volatile unsigned long ticks = 0;
struct date {
    int day, month, year;
};

void _interrupt _far on_tick(void)
{
    ticks++;
    _chain_intr(old_tick);
}

void _interrupt _far add(unsigned _es, unsigned _ds, unsigned _di, unsigned _si, unsigned _bp,
                         unsigned _sp, unsigned _bx, unsigned _dx, unsigned _cx, unsigned _ax,
                         unsigned _ip, unsigned _cs, unsigned _flags)
{
    _ax = _bx + _cx;
    _flags &= ~1;
}

int main(void)
{
    char huge *big;
    char __far *screen = (char __far *)0xA0000000L;
    struct dostime_t t;
    struct dosdate_t d;
    struct date today;
    union REGS r;
    unsigned key, segment, error, added;
    long i, sum = 0;

    big = (char huge *)halloc(100000L, 1);
    if (big == NULL) return 1;
    for (i = 0; i < 100000L; i++) sum += big[i];
    big[99999L] = 7;

    r.x.ax = 0x0013;
    int86(0x10, &r, &r);
    _fmemset(screen, 4, 32000);
    outp(0x3C8, 4);
    outp(0x3C9, 0); outp(0x3C9, 63); outp(0x3C9, 0);
    outpw(0x3C4, 0x0F02);

    old_tick = _dos_getvect(0x1C);
    _disable();
    _dos_setvect(0x1C, on_tick);
    _enable();
    key = _bios_keybrd(_KEYBRD_READ);
    _dos_setvect(0x1C, old_tick);

    _dos_setvect(0x61, add);
    r.x.bx = 300;
    r.x.cx = 45;
    r.x.flags = 1;
    int86(0x61, &r, &r);
    added = r.x.ax + 1000 * r.x.cflag;
    _dos_gettime(&t);
    _dos_getdate(&d);
    today.year = d.year;
    error = _dos_allocmem(0x1000, &segment);
    _fmemset(MK_FP(segment, 0), 1, 0x10000L);
    r.x.ax = 0x0003;
    int86(0x10, &r, &r);
    printf("huge %ld %d ticks %s key %04X added %u time %s date %s block %u %s %u\n", sum,
           big[99999L], ticks > 0 ? "counted" : "none", key, added,
           t.hour < 24 && t.minute < 60 && t.second < 60 && t.hsecond < 100 ? "ok" : "bad",
           today.year >= 1980 && d.month >= 1 && d.month <= 12 && d.dayofweek < 7 ? "ok" : "bad",
           error, segment >= 0x1400 && segment < 0xA000 ? "below A000h" : "elsewhere",
           _dos_freemem(segment));
    hfree(big);
    return 0;
}
