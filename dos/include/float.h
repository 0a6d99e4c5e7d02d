/* The C library's float.h with the DOS compilers' control of the coprocessor: its control word
   in the coprocessor's own layout. Exceptions stay masked here whatever the word says (the
   system's floating point never traps); the rounding mode is applied. */
#include_next <float.h>

#ifndef VGAKIT_DOS_FLOAT_H
#define VGAKIT_DOS_FLOAT_H

#include "vgakit_dos/begin.h"

#define EM_INVALID 0x0001
#define EM_DENORMAL 0x0002
#define EM_ZERODIVIDE 0x0004
#define EM_OVERFLOW 0x0008
#define EM_UNDERFLOW 0x0010
#define EM_INEXACT 0x0020
#define MCW_EM 0x003F
#define PC_24 0x0000
#define PC_53 0x0200
#define PC_64 0x0300
#define MCW_PC 0x0300
#define RC_NEAR 0x0000
#define RC_DOWN 0x0400
#define RC_UP 0x0800
#define RC_CHOP 0x0C00
#define MCW_RC 0x0C00
#define IC_PROJECTIVE 0x0000
#define IC_AFFINE 0x1000
#define MCW_IC 0x1000
#define CW_DEFAULT 0x133F
/* Microsoft C's names of the same. */
#define _EM_INVALID EM_INVALID
#define _EM_DENORMAL EM_DENORMAL
#define _EM_ZERODIVIDE EM_ZERODIVIDE
#define _EM_OVERFLOW EM_OVERFLOW
#define _EM_UNDERFLOW EM_UNDERFLOW
#define _EM_INEXACT EM_INEXACT
#define _MCW_EM MCW_EM
#define _PC_24 PC_24
#define _PC_53 PC_53
#define _PC_64 PC_64
#define _MCW_PC MCW_PC
#define _RC_NEAR RC_NEAR
#define _RC_DOWN RC_DOWN
#define _RC_UP RC_UP
#define _RC_CHOP RC_CHOP
#define _MCW_RC MCW_RC
#define _IC_PROJECTIVE IC_PROJECTIVE
#define _IC_AFFINE IC_AFFINE
#define _MCW_IC MCW_IC
#define _CW_DEFAULT CW_DEFAULT
/* _clear87's and _status87's bits: the exceptions raised since they were last cleared. */
#define SW_INVALID 0x0001
#define SW_DENORMAL 0x0002
#define SW_ZERODIVIDE 0x0004
#define SW_OVERFLOW 0x0008
#define SW_UNDERFLOW 0x0010
#define SW_INEXACT 0x0020

VGAKIT_DOS_BEGIN
/* The bits of mask set from value; the word as it is then. */
#ifndef _control87
unsigned int _control87(unsigned int value, unsigned int mask);
#endif
#ifndef _clear87
unsigned int _clear87(void);
#endif
#ifndef _status87
unsigned int _status87(void);
#endif
/* The word back to CW_DEFAULT, no exception raised. */
#ifndef _fpreset
void _fpreset(void);
#endif
VGAKIT_DOS_END

#endif
