/* The C library's string.h with the DOS compilers' case-blind comparisons, strdup, the far
   forms of Microsoft C and Watcom, and NULL. */
#include_next <string.h>

#ifndef VGAKIT_DOS_STRING_H
#define VGAKIT_DOS_STRING_H

#include "vgakit_dos/begin.h"
#include "vgakit_dos/farmem.h"

VGAKIT_DOS_BEGIN
#if !defined(__cplusplus) && !defined(strdup)
char *strdup(const char *s);
#endif
#ifndef stricmp
int stricmp(const char *a, const char *b) __asm__("strcasecmp");
#endif
#ifndef strcmpi
int strcmpi(const char *a, const char *b) __asm__("strcasecmp");
#endif
#ifndef strnicmp
int strnicmp(const char *a, const char *b, size_t n) __asm__("strncasecmp");
#endif
#ifndef strupr
char *strupr(char *s);
#endif
#ifndef strlwr
char *strlwr(char *s);
#endif
VGAKIT_DOS_END
#endif

#include "vgakit_dos/null.h"
