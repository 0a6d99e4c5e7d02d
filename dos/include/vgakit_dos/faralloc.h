/* The far heap is the heap. */
#ifndef VGAKIT_DOS_FARALLOC_H
#define VGAKIT_DOS_FARALLOC_H

#include <stddef.h>

#include "begin.h"

VGAKIT_DOS_BEGIN
#ifndef farmalloc
void *farmalloc(unsigned long size);
#endif
#ifndef farcalloc
void *farcalloc(unsigned long count, unsigned long size);
#endif
#ifndef farrealloc
void *farrealloc(void *block, unsigned long size);
#endif
#ifndef farfree
void farfree(void *block);
#endif
/* Microsoft C's and Watcom's names of the same. */
#ifndef _fmalloc
void *_fmalloc(size_t size);
#endif
#ifndef _fcalloc
void *_fcalloc(size_t count, size_t size);
#endif
#ifndef _frealloc
void *_frealloc(void *block, size_t size);
#endif
#ifndef _ffree
void _ffree(void *block);
#endif
/* Microsoft C's huge blocks, which may pass 64 KiB. */
#ifndef halloc
void *halloc(long count, size_t size);
#endif
#ifndef hfree
void hfree(void *block);
#endif
/* Memory still free for the program: what the system has available, at most 2 GiB. */
#ifndef farcoreleft
unsigned long farcoreleft(void);
#endif
#ifndef coreleft
unsigned long coreleft(void);
#endif
VGAKIT_DOS_END

#endif
