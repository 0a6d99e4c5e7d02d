/* malloc.h of the DOS compilers: the heap, near and far. */
#ifndef VGAKIT_DOS_MALLOC_H
#define VGAKIT_DOS_MALLOC_H

#include <stdlib.h>

#include "vgakit_dos/faralloc.h"

/* The heap checks of Microsoft C and Watcom: the heap here is the system's, always whole. */
#ifndef _HEAPOK
#define _HEAPEMPTY (-1)
#define _HEAPOK (-2)
#define _HEAPBADBEGIN (-3)
#define _HEAPBADNODE (-4)
#define _HEAPEND (-5)
#define _HEAPBADPTR (-6)
#endif
#ifndef _heapchk
static inline int _heapchk(void) { return _HEAPOK; }
#endif
#ifndef _heapset
static inline int _heapset(unsigned fill) { return (void)fill, _HEAPOK; }
#endif
#ifndef _heapmin
static inline int _heapmin(void) { return 0; }
#endif
/* The memory free for the heap, and the largest block of it, as coreleft says. */
#ifndef _memavl
static inline size_t _memavl(void) { return (size_t)coreleft(); }
#endif
#ifndef _memmax
static inline size_t _memmax(void) { return (size_t)coreleft(); }
#endif
/* Room left on the stack: the most a DOS program had, which the thread here has and more. */
#ifndef stackavail
static inline size_t stackavail(void) { return 0xFFF0; }
#endif

#endif
