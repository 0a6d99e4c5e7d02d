/* dos.h of the DOS compilers: interrupt calls, far pointers, ports, vectors, waiting, the
   speaker, and Turbo C's peek and poke. */
#ifndef VGAKIT_DOS_DOS_H
#define VGAKIT_DOS_DOS_H

#include "vgakit_dos/dos_calls.h"
#include "vgakit_dos/dos_files.h"
#include "vgakit_dos/farmem.h"
#include "vgakit_dos/find.h"
#include "vgakit_dos/intpack.h"
#include "vgakit_dos/ports.h"
#include "vgakit_dos/pseudo.h"
#include "vgakit_dos/regs.h"
#include "vgakit_dos/timing.h"
#include "vgakit_dos/vectors.h"

VGAKIT_DOS_BEGIN
#ifndef ctrlbrk
/* The handler serves interrupt 23h (Ctrl-Break); returning 0 from it ends the program. */
void ctrlbrk(int (*handler)(void));
#endif
#ifndef peekb
unsigned char peekb(unsigned segment, unsigned offset);
#endif
#ifndef pokeb
void pokeb(unsigned segment, unsigned offset, unsigned char value);
#endif
#ifndef peek
unsigned short peek(unsigned segment, unsigned offset);
#endif
#ifndef poke
void poke(unsigned segment, unsigned offset, unsigned short value);
#endif
VGAKIT_DOS_END

#endif
