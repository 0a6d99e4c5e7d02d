/* DJGPP's pc.h: ports and the speaker. */
#ifndef VGAKIT_DOS_PC_H
#define VGAKIT_DOS_PC_H

#include "vgakit_dos/ports.h"
#include "vgakit_dos/timing.h"

VGAKIT_DOS_BEGIN
/* Waits for a key: its character, or 100h plus its scan code when it has none (Alt, F keys). */
#ifndef getkey
int getkey(void);
#endif
/* The same, the grey keys of the enhanced keyboard as 200h plus their scan codes. */
#ifndef getxkey
int getxkey(void);
#endif
#ifndef kbhit
int kbhit(void);
#endif
VGAKIT_DOS_END

#endif
