/* A DJGPP program: VESA's linear frame buffer first (the info block through the transfer
   buffer, a physical mapping, a selector for it), mode 13h when any of it fails, as here; a
   circle drawn with math.h's PI, a mark at PI2 of it. */
#include <conio.h>
#include <dpmi.h>
#include <go32.h>
#include <math.h>
#include <stdio.h>
#include <sys/farptr.h>
#include <sys/movedata.h>

static int vesa(void)
{
    __dpmi_regs r;
    __dpmi_meminfo mi;
    int selector;
    char info[512] = "VBE2";

    dosmemput(info, sizeof info, __tb);
    r.x.ax = 0x4F00;
    r.x.es = __tb >> 4;
    r.x.di = __tb & 0x0F;
    __dpmi_int(0x10, &r);
    printf("info %04X", r.x.ax);
    mi.address = 0xE0000000;
    mi.size = 640 * 480;
    printf(" mapping %d", __dpmi_physical_address_mapping(&mi));
    selector = __dpmi_allocate_ldt_descriptors(1);
    printf(" ldt %d base %d limit %d\n", selector,
           __dpmi_set_segment_base_address(selector, mi.address),
           __dpmi_set_segment_limit(selector, mi.size - 1));
    return r.x.ax == 0x004F && selector != -1;
}

static void plot(double angle, int colour)
{
    int x = 160 + (int)floor(50 * cos(angle) + 0.5);
    int y = 100 + (int)floor(50 * sin(angle) + 0.5);
    _farpokeb(_dos_ds, 0xA0000 + y * 320 + x, colour);
}

int main(void)
{
    __dpmi_regs r;
    double a;
    static unsigned char mine;

    if (vesa()) return 1;
    r.x.ax = 0x13;
    __dpmi_int(0x10, &r);
    for (a = 0; a < 2 * PI; a += 0.01) plot(a, 9);
    plot(PI2, 12);
    _farpokeb(_go32_my_ds(), (unsigned long)&mine, 5);
    printf("mode 13h, PI %.5f PI2 %.5f, my ds %d\n", PI, PI2, mine);
    getch();
    return 0;
}
