/* DJGPP's go32.h: the selectors of conventional memory and of the program's own data. */
#ifndef VGAKIT_DOS_GO32_H
#define VGAKIT_DOS_GO32_H

#include "vgakit_dos/begin.h"

enum { VGAKIT_DOS_DS = 0x80000001u, VGAKIT_DOS_MY_DS = 0x80000002u };

/* Offsets with _dos_ds are linear addresses of the first megabyte; with _my_ds() pointers. */
#define _dos_ds ((unsigned)VGAKIT_DOS_DS)

VGAKIT_DOS_BEGIN
#ifndef _my_ds
unsigned _my_ds(void);
#endif
VGAKIT_DOS_END

#include "sys/movedata.h"

#endif
