/* Mode X as the period's games set it up: mode 13h unchained to 320 x 240, one page filled
   plane by plane through the map mask, the other drawn a pixel at a time, and the start address
   flipped between them with the space bar until Esc. */
#include <conio.h>
#include <dos.h>

#define SC_INDEX 0x3C4
#define CRTC_INDEX 0x3D4
#define MAP_MASK 0x02
#define PAGE_BYTES 19200u /* 80 bytes a row in each plane, 240 rows */

unsigned char far *vga = (unsigned char far *)0xA0000000L;

void set_mode(unsigned char mode)
{
  union REGS r;
  r.h.ah = 0;
  r.h.al = mode;
  int86(0x10, &r, &r);
}

void mode_x(void)
{
  static const unsigned timing[] = {0x0D06, 0x3E07, 0x4109, 0xEA10,
                                    0xAC11, 0xDF12, 0xE715, 0x0616};
  int i;
  set_mode(0x13);
  outpw(SC_INDEX, 0x0604);    /* chain-4 off */
  outpw(CRTC_INDEX, 0x0014);  /* doubleword off */
  outpw(CRTC_INDEX, 0xE317);  /* byte mode */
  outp(0x3C2, 0xE3);
  outpw(CRTC_INDEX, 0x2C11);  /* registers 0-7 writable */
  for (i = 0; i < 8; i++) outpw(CRTC_INDEX, timing[i]);
}

void put_pixel(int x, int y, unsigned page, unsigned char colour)
{
  outpw(SC_INDEX, (0x100 << (x & 3)) | MAP_MASK);
  vga[page + y * 80u + (x >> 2)] = colour;
}

void show_page(unsigned page)
{
  outpw(CRTC_INDEX, (page & 0xFF00) | 0x0C);
  outpw(CRTC_INDEX, (page << 8) | 0x0D);
}

int main(void)
{
  unsigned i, page = 0;
  int plane, y, key;
  mode_x();
  for (plane = 0; plane < 4; plane++) {
    outpw(SC_INDEX, (0x100 << plane) | MAP_MASK);
    for (i = 0; i < PAGE_BYTES; i++)
      vga[i] = plane == 0 ? 4 : (i >= 120 * 80u ? 2 : 1);
  }
  for (y = 0; y < 240; y++) put_pixel(y, y, PAGE_BYTES, 15);
  while ((key = getch()) != 27)
    if (key == ' ') show_page(page = page ? 0 : PAGE_BYTES);
  set_mode(3);
  return 0;
}
