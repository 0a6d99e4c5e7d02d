/* An Open Watcom program with its assembly in #pragma aux: the mode through int 10h, a port
   written and read (in the later __parm form), a row filled with rep stosb, a long made of
   DX:AX, a function it never declared, machine code as bytes, intr with Watcom's union REGPACK,
   and a handler that takes union INTPACK. */
#include <conio.h>
#include <dos.h>
#include <i86.h>
#include <stdio.h>
#include <string.h>

void set_mode(unsigned short mode);
#pragma aux set_mode = \
    "int 10h" \
    parm [ax] \
    modify [ax];

unsigned char get_mode(void);
#pragma aux get_mode = \
    "mov ah, 0Fh" \
    "int 10h" \
    value [al] \
    modify [ax bx];

void port_out(unsigned short port, unsigned char value);
#pragma aux port_out = "out dx, al" parm [dx] [al];

unsigned char port_in(unsigned short);
#pragma aux port_in = "in al, dx" __parm [__dx] __value [__al];

void fill(unsigned char *where, unsigned char colour, unsigned count);
#pragma aux fill = \
    "cld" \
    "rep stosb" \
    parm [edi] [al] [ecx] \
    modify exact [edi ecx];

long ticks_now(void);
#pragma aux ticks_now = \
    "xor ah, ah" \
    "int 1Ah" \
    "mov ax, dx" \
    "mov dx, cx" \
    value [dx ax] \
    modify [ax cx dx];

#pragma aux text_mode = \
    0x31 0xC0 \
    0xB0 0x03 \
    0xCD 0x10 \
    modify [ax];

void __interrupt __far doubler(union INTPACK r)
{
    r.w.ax *= 2;
    r.h.bl = 9;
}

int main(void)
{
    union REGPACK regs;
    union REGS in;
    unsigned char mode, mask;
    long before, after;

    set_mode(0x13);
    mode = get_mode();
    port_out(0x3C8, 7);
    port_out(0x3C9, 63);
    port_out(0x3C9, 0);
    port_out(0x3C9, 63);
    fill((unsigned char *)0xA0000 + 100 * 320, 7, 320);
    port_out(0x21, 0x01);
    mask = port_in(0x21);
    port_out(0x21, 0x00);
    before = ticks_now();
    delay(200);
    after = ticks_now();
    getch();
    text_mode();
    memset(&regs, 0, sizeof regs);
    regs.h.ah = 0x0F;
    intr(0x10, &regs);
    _dos_setvect(0x62, doubler);
    in.w.ax = 21;
    in.w.bx = 0x1200;
    int386(0x62, &in, &in);
    printf("mode %d mask %02X ticks %s then %d, %d columns, pack %d %04X\n", mode, mask,
           after - before >= 3 && after - before <= 4 ? "3 or 4" : "other", regs.h.al,
           regs.w.ax >> 8, in.w.ax, in.w.bx);
    return 0;
}
