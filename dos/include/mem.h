/* mem.h of the DOS compilers: the C library's memory functions and their far forms. */
#ifndef VGAKIT_DOS_MEM_H
#define VGAKIT_DOS_MEM_H

#include <string.h>

#include "vgakit_dos/farmem.h"

#endif
