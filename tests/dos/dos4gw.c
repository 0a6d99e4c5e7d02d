/* A Watcom program under DOS/4GW: the DPMI host through int386 and int386x, interrupt 31h's
   conventional memory (a block written through its selector), the selector of segment A000h,
   and real-mode interrupts with their registers in a structure: the mode set, and a string
   printed by DOS from the block. */
#include <conio.h>
#include <dos.h>
#include <i86.h>
#include <stdio.h>
#include <string.h>

struct rminfo {
    int EDI, ESI, EBP, reserved, EBX, EDX, ECX, EAX;
    short flags, ES, DS, FS, GS, IP, CS, SP, SS;
};

static struct rminfo rmi;

static void real_int(int n)
{
    union REGS r;
    struct SREGS s;
    memset(&s, 0, sizeof s);
    r.w.ax = 0x0300;
    r.h.bl = n;
    r.h.bh = 0;
    r.w.cx = 0;
    s.es = FP_SEG(&rmi);
    r.x.edi = FP_OFF(&rmi);
    int386x(0x31, &r, &r, &s);
}

int main(void)
{
    union REGS r;
    unsigned short segment, selector, video;
    unsigned char far *block;
    unsigned char far *screen;
    int i, big, largest;

    r.w.ax = 0x0100;
    r.w.bx = 0x10;
    int386(0x31, &r, &r);
    if (r.x.cflag) return 1;
    segment = r.w.ax;
    selector = r.w.dx;
    block = MK_FP(selector, 0);
    strcpy((char *)block, "BLOCK$");

    r.w.ax = 0x0002;
    r.w.bx = 0xA000;
    int386(0x31, &r, &r);
    video = r.w.ax;

    memset(&rmi, 0, sizeof rmi);
    rmi.EAX = 0x13;
    real_int(0x10);
    screen = MK_FP(video, 0);
    for (i = 320 * 100; i < 320 * 150; i++) screen[i] = 2;

    memset(&rmi, 0, sizeof rmi);
    rmi.EAX = 0x0900;
    rmi.DS = segment;
    rmi.EDX = 0;
    real_int(0x21);

    r.w.ax = 0x0100;
    r.w.bx = 0xFFFF;
    int386(0x31, &r, &r);
    big = r.x.cflag;
    largest = r.w.bx;
    r.w.ax = 0x0101;
    r.w.dx = selector;
    int386(0x31, &r, &r);
    getch();
    memset(&rmi, 0, sizeof rmi);
    rmi.EAX = 0x03;
    real_int(0x10);
    printf(" freed %d, all of it refused %d, largest %s\n", !r.x.cflag, big,
           largest > 0x8000 ? "most" : "little");
    return 0;
}
