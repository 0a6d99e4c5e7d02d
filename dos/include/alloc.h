/* alloc.h of Turbo C: the heap, near and far. */
#ifndef VGAKIT_DOS_ALLOC_H
#define VGAKIT_DOS_ALLOC_H

#include <stdlib.h>

#include "vgakit_dos/faralloc.h"

#endif
