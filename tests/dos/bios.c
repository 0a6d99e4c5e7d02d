/* A Turbo C program that draws through the BIOS: int 10h AH 0Ch puts every pixel of eight
   bands, AH 0Dh reads each one back, and DOS's AH 09h prints what it found, in mode 13h and
   again on the text screen. */
#include <CONIO.H>
#include <DOS.H>
#include <STDIO.H>

#define WIDTH 320
#define HEIGHT 200
#define COLOUR(x, y) BANDS[(y) / 100][(x) / 80]

unsigned char BANDS[2][4] = {{1, 2, 4, 6}, {9, 10, 12, 14}};

void set_mode(unsigned char mode)
{
  union REGS r;
  r.h.ah = 0x00;
  r.h.al = mode;
  int86(0x10, &r, &r);
}

void put_pixel(int x, int y, unsigned char colour)
{
  union REGS r;
  r.h.ah = 0x0C;
  r.h.al = colour;
  r.h.bh = 0;
  r.x.cx = x;
  r.x.dx = y;
  int86(0x10, &r, &r);
}

unsigned char get_pixel(int x, int y)
{
  union REGS r;
  r.h.ah = 0x0D;
  r.h.bh = 0;
  r.x.cx = x;
  r.x.dx = y;
  int86(0x10, &r, &r);
  return r.h.al;
}

void print(char far *text)
{
  union REGS r;
  struct SREGS s;
  segread(&s);
  r.h.ah = 0x09;
  s.ds = FP_SEG(text);
  r.x.dx = FP_OFF(text);
  intdosx(&r, &r, &s);
}

char RESULT[48];

main()
{
  int x, y;
  unsigned same = 0;
  set_mode(0x13);
  for (y = 0; y < HEIGHT; y++)
    for (x = 0; x < WIDTH; x++)
      put_pixel(x, y, COLOUR(x, y));
  for (y = 0; y < HEIGHT; y++)
    for (x = 0; x < WIDTH; x++)
      if (get_pixel(x, y) == COLOUR(x, y)) same++;
  sprintf(RESULT, "READ BACK %u OF %u\r\n$", same, WIDTH * HEIGHT);
  print(RESULT);
  getch();
  set_mode(3);
  print(RESULT);
  print("DONE$");
  getch();
  return 0;
}
