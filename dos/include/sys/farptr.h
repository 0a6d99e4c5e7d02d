/* DJGPP's sys/farptr.h: memory through a selector and an offset (see go32.h). */
#ifndef VGAKIT_DOS_SYS_FARPTR_H
#define VGAKIT_DOS_SYS_FARPTR_H

#include "../vgakit_dos/begin.h"

/* Declares reads and writes of one, two or four bytes in two families: one takes the selector with
   each call, the other (_farns) uses the selector that _farsetsel set beforehand. A name the
   program has already defined as a macro is left undeclared. */
VGAKIT_DOS_BEGIN
#ifndef _farpokeb
void _farpokeb(unsigned selector, unsigned long offset, unsigned char value);
#endif
#ifndef _farpokew
/* With _dos_ds the offset is a linear address, so B800:0002 is B800h * 16 + 2 = B8002h. */
void _farpokew(unsigned selector, unsigned long offset, unsigned short value);
#endif
#ifndef _farpokel
/* unsigned int keeps the value at 32 bits, where a 64-bit system's long may have 64. */
void _farpokel(unsigned selector, unsigned long offset, unsigned int value);
#endif
#ifndef _farpeekb
unsigned char _farpeekb(unsigned selector, unsigned long offset);
#endif
#ifndef _farpeekw
unsigned short _farpeekw(unsigned selector, unsigned long offset);
#endif
#ifndef _farpeekl
unsigned int _farpeekl(unsigned selector, unsigned long offset);
#endif
/* The selector of the _farns functions. */
#ifndef _farsetsel
void _farsetsel(unsigned selector);
#endif
#ifndef _fargetsel
/* Lets a routine save the selector and put it back, since the _farns calls that follow depend on
   it. */
unsigned _fargetsel(void);
#endif
#ifndef _farnspokeb
void _farnspokeb(unsigned long offset, unsigned char value);
#endif
#ifndef _farnspokew
void _farnspokew(unsigned long offset, unsigned short value);
#endif
#ifndef _farnspokel
void _farnspokel(unsigned long offset, unsigned int value);
#endif
#ifndef _farnspeekb
unsigned char _farnspeekb(unsigned long offset);
#endif
#ifndef _farnspeekw
unsigned short _farnspeekw(unsigned long offset);
#endif
#ifndef _farnspeekl
unsigned int _farnspeekl(unsigned long offset);
#endif
VGAKIT_DOS_END

#endif
