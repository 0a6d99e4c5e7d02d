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
/* DOS's Ctrl-Break checking (interrupt 21h function 33h): kept, changing nothing here, where
   Ctrl-C and Ctrl-Break reach the program as keys. */
#ifndef getcbrk
int getcbrk(void);
#endif
#ifndef setcbrk
int setcbrk(int value);
#endif
/* Turbo C's and Microsoft C's handlers of a device's failure (interrupt 24h): installed and
   never called, as no disk fails here. */
#ifndef harderr
void harderr(int (*handler)(int error, int ax, int bp, int si));
#endif
#ifndef hardresume
void hardresume(int answer);
#endif
#ifndef hardretn
void hardretn(int error);
#endif
#ifndef _harderr
void _harderr(void (*handler)(unsigned deverror, unsigned errcode, unsigned *devhdr));
#endif
#ifndef _hardresume
void _hardresume(int answer);
#endif
#ifndef _hardretn
void _hardretn(int error);
#endif
/* The segment of the program's PSP, as interrupt 21h function 62h says. */
#ifndef getpsp
unsigned getpsp(void);
#endif
#ifndef _psp
#define _psp (getpsp())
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
