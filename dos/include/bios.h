/* bios.h of Turbo C: the BIOS keyboard and time of day, and interrupt calls. */
#ifndef VGAKIT_DOS_BIOS_H
#define VGAKIT_DOS_BIOS_H

#include "vgakit_dos/regs.h"

VGAKIT_DOS_BEGIN
/* 0: waits for a key and returns scan code and character; 1: the next key without taking it,
   0 when there is none; 2: the shift flags. */
#ifndef bioskey
int bioskey(int cmd);
#endif
/* 0: the BIOS tick count; 1: sets it to newtime. */
#ifndef biostime
long biostime(int cmd, long newtime);
#endif
VGAKIT_DOS_END

#endif
