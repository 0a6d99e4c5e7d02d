/* The C library's stdlib.h with Turbo C's random, randomize, itoa, ltoa, ultoa, min, max, the
   rotations of Microsoft C and Watcom, and NULL. */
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
/* The value in digits of the radix (2 to 36) into s, a minus sign only in radix 10; s. */
#ifndef itoa
char *itoa(int value, char *s, int radix);
#endif
#ifndef ltoa
char *ltoa(long value, char *s, int radix);
#endif
#ifndef ultoa
char *ultoa(unsigned long value, char *s, int radix);
#endif
/* value's bits rotated by shift: an unsigned int's 32, a long's 32 as on DOS. */
#ifndef _rotl
unsigned _rotl(unsigned value, int shift);
#endif
#ifndef _rotr
unsigned _rotr(unsigned value, int shift);
#endif
#ifndef _lrotl
unsigned long _lrotl(unsigned long value, int shift);
#endif
#ifndef _lrotr
unsigned long _lrotr(unsigned long value, int shift);
#endif
/* Microsoft C's paths in parts (fnsplit and fnmerge of dir.h, with these sizes). */
#ifndef _MAX_PATH
#define _MAX_PATH 144
#define _MAX_DRIVE 3
#define _MAX_DIR 130
#define _MAX_FNAME 9
#define _MAX_EXT 5
#endif
#ifndef _splitpath
void _splitpath(const char *path, char *drive, char *dir, char *name, char *ext);
#endif
#ifndef _makepath
void _makepath(char *path, const char *drive, const char *dir, const char *name, const char *ext);
#endif
/* Microsoft C's names of the same. */
#ifndef _itoa
char *_itoa(int value, char *s, int radix) __asm__("itoa");
#endif
#ifndef _ltoa
char *_ltoa(long value, char *s, int radix) __asm__("ltoa");
#endif
#ifndef _ultoa
char *_ultoa(unsigned long value, char *s, int radix) __asm__("ultoa");
#endif
VGAKIT_DOS_END

#if !defined(__cplusplus) && !defined(min) && !defined(max)
#define min(a, b) (((a) < (b)) ? (a) : (b))
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#endif

#include "vgakit_dos/null.h"
