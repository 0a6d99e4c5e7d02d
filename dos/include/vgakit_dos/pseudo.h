/* Turbo C's pseudo-registers: _AX = 0x13; geninterrupt(0x10); as variables that geninterrupt
   hands the interrupt and takes its answer back into, the carry in bit 0 of _FLAGS. Inline
   assembly has the CPU's own registers, not these. */
#ifndef VGAKIT_DOS_PSEUDO_H
#define VGAKIT_DOS_PSEUDO_H

#include "begin.h"
#include "regs.h"

VGAKIT_DOS_BEGIN
extern union REGS vgakit_dos_pseudo;
extern struct SREGS vgakit_dos_pseudo_segments;
extern unsigned int vgakit_dos_pseudo_bp;
#ifndef geninterrupt
void geninterrupt(int intno);
#endif
VGAKIT_DOS_END

#define _AX (vgakit_dos_pseudo.x.ax)
#define _BX (vgakit_dos_pseudo.x.bx)
#define _CX (vgakit_dos_pseudo.x.cx)
#define _DX (vgakit_dos_pseudo.x.dx)
#define _SI (vgakit_dos_pseudo.x.si)
#define _DI (vgakit_dos_pseudo.x.di)
#define _AL (vgakit_dos_pseudo.h.al)
#define _AH (vgakit_dos_pseudo.h.ah)
#define _BL (vgakit_dos_pseudo.h.bl)
#define _BH (vgakit_dos_pseudo.h.bh)
#define _CL (vgakit_dos_pseudo.h.cl)
#define _CH (vgakit_dos_pseudo.h.ch)
#define _DL (vgakit_dos_pseudo.h.dl)
#define _DH (vgakit_dos_pseudo.h.dh)
#define _FLAGS (vgakit_dos_pseudo.x.flags)
#define _BP vgakit_dos_pseudo_bp
#define _ES (vgakit_dos_pseudo_segments.es)
#define _DS (vgakit_dos_pseudo_segments.ds)
#define _CS (vgakit_dos_pseudo_segments.cs)
#define _SS (vgakit_dos_pseudo_segments.ss)

#endif
