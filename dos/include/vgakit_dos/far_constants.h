/* The far constants' addresses as symbols: vgakit-cc writes `(char far *)0xA0000000L` as
   `(char far *)vgakit_dos_far_A000`, the same address, because GCC vectorises no loop that
   stores to a constant address. Weak, so that a position-independent program reaches them
   through its global offset table (they are absolute, beyond a relative address's reach). */
#ifndef VGAKIT_DOS_FAR_CONSTANTS_H
#define VGAKIT_DOS_FAR_CONSTANTS_H

#include "begin.h"

#ifdef __EMSCRIPTEN__
/* The browser has no memory at those addresses: vgakit-cc --web writes a far constant of the
   video segments, and a flat address of the first megabyte cast to a pointer, as the PC's
   memory itself (vgakit_conventional_block, pc/conventional_memory.h) at their linear address,
   a number as wide as a pointer. */
VGAKIT_DOS_BEGIN
extern unsigned char vgakit_conventional_block[];
VGAKIT_DOS_END
#define VGAKIT_DOS_PC_ADDRESS(linear) ((unsigned long)(vgakit_conventional_block + (linear)))
#else
VGAKIT_DOS_BEGIN
extern unsigned char vgakit_dos_far_A000[] __attribute__((weak));
extern unsigned char vgakit_dos_far_B000[] __attribute__((weak));
extern unsigned char vgakit_dos_far_B800[] __attribute__((weak));
VGAKIT_DOS_END
#endif

#endif
