/* The registers of the DOS compilers' interrupt calls. Every register has a 32-bit slot, so
   Turbo C's .x.ax and .h.ah, Watcom's .w.ax and .x.eax and DJGPP's .d.eax are all views of
   the same bytes. Segment registers hold what FP_SEG gives (see farmem.h). */
#ifndef VGAKIT_DOS_REGS_H
#define VGAKIT_DOS_REGS_H

#include "begin.h"

#define VGAKIT_DOS_REG(e, x) \
  union {                    \
    unsigned int e;          \
    unsigned short x;        \
  }

struct DWORDREGS {
  unsigned int eax, ebx, ecx, edx, esi, edi, cflag, flags;
};
struct WORDREGS {
  VGAKIT_DOS_REG(eax, ax);
  VGAKIT_DOS_REG(ebx, bx);
  VGAKIT_DOS_REG(ecx, cx);
  VGAKIT_DOS_REG(edx, dx);
  VGAKIT_DOS_REG(esi, si);
  VGAKIT_DOS_REG(edi, di);
  unsigned int cflag, flags;
};
struct BYTEREGS {
  unsigned char al, ah, _al_pad[2], bl, bh, _bl_pad[2], cl, ch, _cl_pad[2], dl, dh, _dl_pad[2];
};
union REGS {
  struct WORDREGS x;
  struct WORDREGS w;
  struct DWORDREGS d;
  struct BYTEREGS h;
};
struct SREGS {
  unsigned int es, cs, ss, ds, fs, gs;
};

/* intr's registers: Turbo C's struct, or Watcom's union when the program names it so
   (vgakit-cc says which); the same 32-bit slots in the same order. */
#ifdef VGAKIT_DOS_UNION_REGPACK
struct REGPACKX {
  unsigned int eax, ebx, ecx, edx, ebp, esi, edi, ds, es, flags, fs, gs;
};
struct REGPACKW {
  VGAKIT_DOS_REG(eax, ax);
  VGAKIT_DOS_REG(ebx, bx);
  VGAKIT_DOS_REG(ecx, cx);
  VGAKIT_DOS_REG(edx, dx);
  VGAKIT_DOS_REG(ebp, bp);
  VGAKIT_DOS_REG(esi, si);
  VGAKIT_DOS_REG(edi, di);
  unsigned int ds, es, flags, fs, gs;
};
struct REGPACKB {
  unsigned char al, ah, _al_pad[2], bl, bh, _bl_pad[2], cl, ch, _cl_pad[2], dl, dh, _dl_pad[2];
};
union REGPACK {
  struct REGPACKX x;
  struct REGPACKW w;
  struct REGPACKB h;
};
#else
struct REGPACK {
  unsigned r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};
#endif

VGAKIT_DOS_BEGIN
#ifndef int86
int int86(int intno, union REGS *in, union REGS *out);
#endif
#ifndef int86x
int int86x(int intno, union REGS *in, union REGS *out, struct SREGS *s);
#endif
#ifndef int386
int int386(int intno, union REGS *in, union REGS *out);
#endif
#ifndef int386x
int int386x(int intno, union REGS *in, union REGS *out, struct SREGS *s);
#endif
#ifndef intdos
int intdos(union REGS *in, union REGS *out);
#endif
#ifndef intdosx
int intdosx(union REGS *in, union REGS *out, struct SREGS *s);
#endif
#ifndef segread
void segread(struct SREGS *s);
#endif
/* Interrupt n with every register, the carry in bit 0 of the flags. */
#ifndef intr
#ifdef VGAKIT_DOS_UNION_REGPACK
void intr(int intno, union REGPACK *r);
#else
void intr(int intno, struct REGPACK *r);
#endif
#endif
VGAKIT_DOS_END

#endif
