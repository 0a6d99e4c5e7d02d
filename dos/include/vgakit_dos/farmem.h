/* Far pointers on a flat machine. A far pointer is an ordinary pointer; a segment and offset
   name one of three things: a real-mode segment below 10000h (the PC's conventional memory at
   segment * 16 + offset), the high bits of any other pointer (what FP_SEG gives for the heap or
   the stack: pointer >> 16, so segments are 32-bit here), or a DJGPP selector (_dos_ds, with a
   linear offset; _my_ds(), with a pointer as offset). */
#ifndef VGAKIT_DOS_FARMEM_H
#define VGAKIT_DOS_FARMEM_H

#include <stddef.h>

#include "begin.h"
#include "far_constants.h"

VGAKIT_DOS_BEGIN
/* The PC's memory as the linker placed it (pc/conventional_memory.h). */
extern unsigned char vgakit_conventional_block[];
void *vgakit_dos_far(unsigned long segment, unsigned long offset);
unsigned vgakit_dos_fp_seg(const volatile void *p);
unsigned vgakit_dos_fp_off(const volatile void *p);
#ifndef movedata
void movedata(unsigned srcseg, unsigned long srcoff, unsigned dstseg, unsigned long dstoff,
              size_t n);
#endif
#ifndef _fmemset
void *_fmemset(void *s, int c, size_t n);
#endif
#ifndef _fmemcpy
void *_fmemcpy(void *d, const void *s, size_t n);
#endif
#ifndef _fmemmove
void *_fmemmove(void *d, const void *s, size_t n);
#endif
#ifndef _fstrcpy
char *_fstrcpy(char *d, const char *s);
#endif
/* The rest are the C library's own (and this library's strupr, strlwr, strrev and memicmp). */
#ifndef _fmemcmp
int _fmemcmp(const void *a, const void *b, size_t n) __asm__("memcmp");
#endif
#ifndef _fmemchr
void *_fmemchr(const void *s, int c, size_t n) __asm__("memchr");
#endif
#ifndef _fstrlen
size_t _fstrlen(const char *s) __asm__("strlen");
#endif
#ifndef _fstrcat
char *_fstrcat(char *d, const char *s) __asm__("strcat");
#endif
#ifndef _fstrcmp
int _fstrcmp(const char *a, const char *b) __asm__("strcmp");
#endif
#ifndef _fstrncpy
char *_fstrncpy(char *d, const char *s, size_t n) __asm__("strncpy");
#endif
#ifndef _fstrchr
char *_fstrchr(const char *s, int c) __asm__("strchr");
#endif
#ifndef _fstrncmp
int _fstrncmp(const char *a, const char *b, size_t n) __asm__("strncmp");
#endif
#ifndef _fstrrchr
char *_fstrrchr(const char *s, int c) __asm__("strrchr");
#endif
#ifndef _fstrstr
char *_fstrstr(const char *s, const char *find) __asm__("strstr");
#endif
#ifndef _fstrtok
char *_fstrtok(char *s, const char *delimiters) __asm__("strtok");
#endif
#ifndef _fstrspn
size_t _fstrspn(const char *s, const char *accept) __asm__("strspn");
#endif
#ifndef _fstrcspn
size_t _fstrcspn(const char *s, const char *reject) __asm__("strcspn");
#endif
#ifndef _fstrpbrk
char *_fstrpbrk(const char *s, const char *accept) __asm__("strpbrk");
#endif
#ifndef _fstricmp
int _fstricmp(const char *a, const char *b) __asm__("strcasecmp");
#endif
#ifndef _fstrnicmp
int _fstrnicmp(const char *a, const char *b, size_t n) __asm__("strncasecmp");
#endif
#ifndef _fmemccpy
void *_fmemccpy(void *d, const void *s, int c, size_t n) __asm__("memccpy");
#endif
#ifndef _fstrdup
char *_fstrdup(const char *s) __asm__("strdup");
#endif
#ifndef _fstrupr
char *_fstrupr(char *s) __asm__("strupr");
#endif
#ifndef _fstrlwr
char *_fstrlwr(char *s) __asm__("strlwr");
#endif
#ifndef _fstrrev
char *_fstrrev(char *s) __asm__("strrev");
#endif
#ifndef _fmemicmp
int _fmemicmp(const void *a, const void *b, size_t n) __asm__("memicmp");
#endif
VGAKIT_DOS_END

#ifdef __cplusplus
#define MK_FP(seg, off) vgakit_dos_far((seg), (off))
#else
/* In C a constant segment and offset make a constant address, as the compilers' MK_FP did, so
   that it initialises a pointer at file scope: for the segments of video memory the view at the
   far constant (seg << 16, where an offset below it wraps inside the segment), for the rest of
   the first megabyte the PC's memory itself. Anything else is vgakit_dos_far's. */
#define VGAKIT_DOS_IS_CONSTANT(x) (sizeof(int) == sizeof(*(1 ? (void *)((long)(x)*0l) : (int *)1)))
#define VGAKIT_DOS_OR(x, other) __builtin_choose_expr(VGAKIT_DOS_IS_CONSTANT(x), (x), (other))
#ifdef __EMSCRIPTEN__
#define VGAKIT_DOS_VIDEO_SEGMENT(seg) 0
#define VGAKIT_DOS_VIDEO_VIEW(seg) ((unsigned char *)0)
#else
#define VGAKIT_DOS_VIDEO_SEGMENT(seg) ((seg) == 0xA000 || (seg) == 0xB000 || (seg) == 0xB800)
/* The view at seg << 16, through its symbol (far_constants.h). */
#define VGAKIT_DOS_VIDEO_VIEW(seg)                                      \
  __builtin_choose_expr((seg) == 0xA000, vgakit_dos_far_A000,           \
                        __builtin_choose_expr((seg) == 0xB000, vgakit_dos_far_B000, \
                                              vgakit_dos_far_B800))
#endif
#define VGAKIT_DOS_CONSTANT_FAR(seg, off)                                                  \
  __builtin_choose_expr(                                                                   \
      VGAKIT_DOS_VIDEO_SEGMENT(VGAKIT_DOS_OR(seg, 0)),                                     \
      (void *)(VGAKIT_DOS_VIDEO_VIEW(VGAKIT_DOS_OR(seg, 0)) + (unsigned long)(off)),       \
      (void *)(vgakit_conventional_block + ((unsigned long)(seg) << 4) + (unsigned long)(off)))
#define MK_FP(seg, off)                                                                       \
  __builtin_choose_expr(VGAKIT_DOS_IS_CONSTANT(off) && VGAKIT_DOS_OR(seg, 0x10000) < 0x10000, \
                        VGAKIT_DOS_CONSTANT_FAR(seg, off), vgakit_dos_far((seg), (off)))
#endif
#define FP_SEG(p) vgakit_dos_fp_seg(p)
#define FP_OFF(p) vgakit_dos_fp_off(p)

#endif
