/* DJGPP's pc.h: ports and the speaker. */
#ifndef VGAKIT_DOS_PC_H
#define VGAKIT_DOS_PC_H

#include "vgakit_dos/ports.h"
#include "vgakit_dos/timing.h"

#endif
