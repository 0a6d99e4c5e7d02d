/* The PC's memory for the constant addresses vgakit-cc rewrites: a flat one below 64 KiB (the
   BIOS data at `(word *)0x0000046C`), which the system keeps unmapped, and a segment and offset
   of the first megabyte other than video memory's (`(long far *)0x0040006CL`) become
   `(vgakit_conventional_block + linear)`. */
#ifndef VGAKIT_DOS_LOW_MEMORY_H
#define VGAKIT_DOS_LOW_MEMORY_H

#include "begin.h"

VGAKIT_DOS_BEGIN
extern unsigned char vgakit_conventional_block[];
VGAKIT_DOS_END

#endif
