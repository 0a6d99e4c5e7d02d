/* Open Watcom's i86.h: interrupt calls, far pointers, the interrupt flag, waiting. */
#ifndef VGAKIT_DOS_I86_H
#define VGAKIT_DOS_I86_H

#include "vgakit_dos/farmem.h"
#include "vgakit_dos/intpack.h"
#include "vgakit_dos/regs.h"
#include "vgakit_dos/timing.h"
#include "vgakit_dos/vectors.h"

#endif
