/* alloc.h of Turbo C: the heap, near and far. */
#ifndef VGAKIT_DOS_ALLOC_H
#define VGAKIT_DOS_ALLOC_H

#include <stdlib.h>

#include "vgakit_dos/faralloc.h"

/* Turbo C's heap checks: the heap here is the system's, always whole. */
#ifndef _HEAPOK
#define _HEAPCORRUPT (-1)
#define _BADNODE (-2)
#define _HEAPEMPTY 1
#define _HEAPOK 2
#define _FREEENTRY 3
#define _USEDENTRY 4
#endif
#ifndef heapcheck
static inline int heapcheck(void) { return _HEAPOK; }
#endif
#ifndef farheapcheck
static inline int farheapcheck(void) { return _HEAPOK; }
#endif

#endif
