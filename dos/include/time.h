/* The C library's time.h with the DOS compilers' clock: clock() counts the BIOS ticks of the
   PC's timer since the program started, 18.2 to the second. */
#include_next <time.h>

#ifndef VGAKIT_DOS_TIME_H
#define VGAKIT_DOS_TIME_H
#undef CLOCKS_PER_SEC
#define CLOCKS_PER_SEC 18.2
#undef CLK_TCK
#define CLK_TCK 18.2
#endif

#include "vgakit_dos/null.h"
