/* Read before every source of a DOS program: the keywords of the DOS compilers, which say
   nothing on a flat 64-bit machine, the far constants' symbols, what handlers with register
   parameters become, and the PC's memory for constant addresses. */
#ifndef VGAKIT_DOS_PRELUDE_H
#define VGAKIT_DOS_PRELUDE_H

#define far
#define _far
#define __far
#define near
#define _near
#define __near
#define huge
#define _huge
#define __huge
#define interrupt
#define _interrupt
#define __interrupt
#define cdecl
#define _cdecl
#define __cdecl
#define pascal
#define _pascal
#define __pascal
#define _loadds
#define __loadds
#define _saveregs
#define __saveregs
#define _export
#define __export
#define _fastcall
#define __fastcall

#include "far_constants.h"
#include "isr_args.h"
#include "low_memory.h"

#endif
