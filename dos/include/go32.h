/* DJGPP's go32.h: the selectors of conventional memory and of the program's own data, and the
   transfer buffer. */
#ifndef VGAKIT_DOS_GO32_H
#define VGAKIT_DOS_GO32_H

#include "vgakit_dos/begin.h"

enum { VGAKIT_DOS_DS = 0x80000001u, VGAKIT_DOS_MY_DS = 0x80000002u };

/* Offsets with _dos_ds are linear addresses of the first megabyte; with _my_ds() pointers. */
#define _dos_ds ((unsigned)VGAKIT_DOS_DS)
/* The linear address of 16 KiB of conventional memory for real-mode calls, which nothing else
   of the PC uses. */
#define __tb 0x10000ul

VGAKIT_DOS_BEGIN
#ifndef _my_ds
unsigned _my_ds(void);
#endif
#ifndef _go32_my_ds
unsigned _go32_my_ds(void);
#endif
/* The selector that a handler's pm_selector names. */
#ifndef _go32_my_cs
unsigned _go32_my_cs(void);
#endif
#ifndef _go32_conventional_mem_selector
unsigned _go32_conventional_mem_selector(void);
#endif
VGAKIT_DOS_END

#include "sys/movedata.h"

#endif
