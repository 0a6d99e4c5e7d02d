/* DJGPP's sys/segments.h: the program's own selectors (see go32.h). */
#ifndef VGAKIT_DOS_SYS_SEGMENTS_H
#define VGAKIT_DOS_SYS_SEGMENTS_H

#include "../go32.h"

VGAKIT_DOS_BEGIN
#ifndef _my_cs
unsigned _my_cs(void);
#endif
#ifndef _my_ss
unsigned _my_ss(void);
#endif
VGAKIT_DOS_END

#endif
