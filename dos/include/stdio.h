/* The C library's stdio.h with Turbo C's NULL (see vgakit_dos/null.h). */
#include_next <stdio.h>

#include "vgakit_dos/null.h"
