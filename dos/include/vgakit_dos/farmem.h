/* Far pointers on a flat machine. A far pointer is an ordinary pointer; a segment and offset
   name one of three things: a real-mode segment below 10000h (the PC's conventional memory at
   segment * 16 + offset), the high bits of any other pointer (what FP_SEG gives for the heap or
   the stack: pointer >> 16, so segments are 32-bit here), or a DJGPP selector (_dos_ds, with a
   linear offset; _my_ds(), with a pointer as offset). */
#ifndef VGAKIT_DOS_FARMEM_H
#define VGAKIT_DOS_FARMEM_H

#include <stddef.h>

#include "begin.h"

VGAKIT_DOS_BEGIN
void *vgakit_dos_far(unsigned long segment, unsigned long offset);
unsigned vgakit_dos_fp_seg(const volatile void *p);
unsigned vgakit_dos_fp_off(const volatile void *p);
#ifndef movedata
void movedata(unsigned srcseg, unsigned long srcoff, unsigned dstseg, unsigned long dstoff,
              size_t n);
#endif
#ifndef _fmemset
void *_fmemset(void *s, int c, size_t n);
#endif
#ifndef _fmemcpy
void *_fmemcpy(void *d, const void *s, size_t n);
#endif
#ifndef _fmemmove
void *_fmemmove(void *d, const void *s, size_t n);
#endif
#ifndef _fstrcpy
char *_fstrcpy(char *d, const char *s);
#endif
VGAKIT_DOS_END

#define MK_FP(seg, off) vgakit_dos_far((seg), (off))
#define FP_SEG(p) vgakit_dos_fp_seg(p)
#define FP_OFF(p) vgakit_dos_fp_off(p)

#endif
