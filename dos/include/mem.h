/* mem.h of the DOS compilers: the C library's memory functions and their far forms. */
#ifndef VGAKIT_DOS_MEM_H
#define VGAKIT_DOS_MEM_H

#include <string.h>

#include "vgakit_dos/farmem.h"

VGAKIT_DOS_BEGIN
/* Turbo C's: length bytes of value at dest; length bytes from src to dest, overlapping or not. */
#ifndef setmem
void setmem(void *dest, unsigned length, char value);
#endif
#ifndef movmem
void movmem(const void *src, void *dest, unsigned length);
#endif
VGAKIT_DOS_END

#endif
