/* Watcom's registers of an interrupt handler, `void __interrupt __far h(union INTPACK r)`:
   vgakit-cc loads r from the registers of the interrupt it serves and stores it back when the
   handler ends (see isr_args.h). */
#ifndef VGAKIT_DOS_INTPACK_H
#define VGAKIT_DOS_INTPACK_H

#include "begin.h"

#define VGAKIT_DOS_PACK_WORD(x) unsigned short x, x##_hi
struct INTPACKX {
  unsigned int gs, fs, es, ds, edi, esi, ebp, esp, ebx, edx, ecx, eax, eip, cs, flags;
};
struct INTPACKW {
  VGAKIT_DOS_PACK_WORD(gs);
  VGAKIT_DOS_PACK_WORD(fs);
  VGAKIT_DOS_PACK_WORD(es);
  VGAKIT_DOS_PACK_WORD(ds);
  VGAKIT_DOS_PACK_WORD(di);
  VGAKIT_DOS_PACK_WORD(si);
  VGAKIT_DOS_PACK_WORD(bp);
  VGAKIT_DOS_PACK_WORD(sp);
  VGAKIT_DOS_PACK_WORD(bx);
  VGAKIT_DOS_PACK_WORD(dx);
  VGAKIT_DOS_PACK_WORD(cx);
  VGAKIT_DOS_PACK_WORD(ax);
  VGAKIT_DOS_PACK_WORD(ip);
  VGAKIT_DOS_PACK_WORD(cs);
  unsigned int flags;
};
#undef VGAKIT_DOS_PACK_WORD
struct INTPACKB {
  unsigned char _segments_and_pointers[32];
  unsigned char bl, bh, _bx_hi[2], dl, dh, _dx_hi[2], cl, ch, _cx_hi[2], al, ah, _ax_hi[2];
};
union INTPACK {
  struct INTPACKX x;
  struct INTPACKW w;
  struct INTPACKB h;
};

VGAKIT_DOS_BEGIN
void vgakit_dos_intpack_load(union INTPACK *r);
void vgakit_dos_intpack_store(union INTPACK **r);
VGAKIT_DOS_END

#endif
