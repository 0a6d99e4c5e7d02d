/* malloc.h of the DOS compilers: the heap, near and far. */
#ifndef VGAKIT_DOS_MALLOC_H
#define VGAKIT_DOS_MALLOC_H

#include <stdlib.h>

#include "vgakit_dos/faralloc.h"

#endif
