/* The C library's stddef.h with Turbo C's NULL (see vgakit_dos/null.h). */
#include_next <stddef.h>

#include "vgakit_dos/null.h"
