/* The C library's string.h with the DOS compilers' case-blind comparisons, strdup, strrev,
   their underscored names, the far forms of Microsoft C and Watcom, and NULL. */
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
/* s reversed in place; s. */
#ifndef strrev
char *strrev(char *s);
#endif
/* The first n bytes compared with letters in either case as one. */
#ifndef memicmp
int memicmp(const void *a, const void *b, size_t n);
#endif
/* Microsoft C's and Watcom's names of the same. */
#ifndef _stricmp
int _stricmp(const char *a, const char *b) __asm__("strcasecmp");
#endif
#ifndef _strcmpi
int _strcmpi(const char *a, const char *b) __asm__("strcasecmp");
#endif
#ifndef _strnicmp
int _strnicmp(const char *a, const char *b, size_t n) __asm__("strncasecmp");
#endif
#ifndef _strupr
char *_strupr(char *s) __asm__("strupr");
#endif
#ifndef _strlwr
char *_strlwr(char *s) __asm__("strlwr");
#endif
#ifndef _strrev
char *_strrev(char *s) __asm__("strrev");
#endif
#ifndef _memicmp
int _memicmp(const void *a, const void *b, size_t n) __asm__("memicmp");
#endif
#ifndef _strdup
char *_strdup(const char *s) __asm__("strdup");
#endif
VGAKIT_DOS_END
#endif

#include "vgakit_dos/null.h"
