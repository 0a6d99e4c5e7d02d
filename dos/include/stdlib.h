/* The C library's stdlib.h with Turbo C's random, randomize, min, max and NULL. */
#include_next <stdlib.h>

#ifndef VGAKIT_DOS_STDLIB_H
#define VGAKIT_DOS_STDLIB_H

#include "vgakit_dos/begin.h"

/* A number from 0 to num - 1; in C++ an overload beside the C library's random(). */
#ifndef random
int random(int num) __asm__("vgakit_dos_random");
#endif
VGAKIT_DOS_BEGIN
#ifndef randomize
void randomize(void);
#endif
VGAKIT_DOS_END

#if !defined(__cplusplus) && !defined(min) && !defined(max)
#define min(a, b) (((a) < (b)) ? (a) : (b))
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#endif

#include "vgakit_dos/null.h"
