/* Turbo C's registers without a union: the pseudo-registers with geninterrupt, a BIOS string
   through _ES and _BP, the carry in _FLAGS, intr with struct REGPACK, the date and time, and a
   service of its own on vector 60h whose handler takes the registers. */
#include <DOS.H>
#include <STDIO.H>

char banner[] = "PSEUDO";

void interrupt twice(unsigned bp, unsigned di, unsigned si, unsigned ds, unsigned es,
                     unsigned dx, unsigned cx, unsigned bx, unsigned ax, unsigned ip,
                     unsigned cs, unsigned flags)
{
  if (ax > 0x7FFF) {
    flags |= 1;
    return;
  }
  ax = ax * 2;
  dx = bx;
}

void set_mode(unsigned char mode)
{
  _AH = 0x00;
  _AL = mode;
  geninterrupt(0x10);
}

int get_mode(void)
{
  _AH = 0x0F;
  geninterrupt(0x10);
  return _AL;
}

main()
{
  struct REGPACK rp;
  struct time t;
  struct date d;
  int mode, carry, columns, doubled, moved, refused;
  set_mode(0x13);
  mode = get_mode();
  /* Colour 9 at row 2, column 4, through int 10h AH 13h. */
  _ES = FP_SEG(banner);
  _BP = FP_OFF(banner);
  _CX = 6;
  _DX = 0x0204;
  _BX = 0x0009;
  _AX = 0x1300;
  geninterrupt(0x10);
  /* Freeing a block that is none sets the carry. */
  _ES = 0x9FFF;
  _AH = 0x49;
  geninterrupt(0x21);
  carry = _FLAGS & 1;
  rp.r_ax = 0x0F00;
  intr(0x10, &rp);
  columns = rp.r_ax >> 8;
  rp.r_ax = 0x3000;
  intr(0x21, &rp);
  setvect(0x60, twice);
  _AX = 21;
  _BX = 7;
  geninterrupt(0x60);
  doubled = _AX;
  moved = _DX;
  _AX = 0x8000;
  geninterrupt(0x60);
  refused = _FLAGS & 1;
  gettime(&t);
  getdate(&d);
  getch();
  set_mode(3);
  printf("mode %d carry %d columns %d dos %d.%d twice %d %d %d clock %s\n", mode, carry,
         columns, rp.r_ax & 0xFF, rp.r_ax >> 8, doubled, moved, refused,
         t.ti_hour < 24 && t.ti_min < 60 && t.ti_sec < 60 && t.ti_hund < 100 &&
         d.da_year >= 1980 && d.da_mon >= 1 && d.da_mon <= 12 && d.da_day >= 1 ? "ok" : "bad");
  return 0;
}
