/* process.h of the DOS compilers: ending the program (the C library's exit, abort and atexit)
   and running a command. */
#ifndef VGAKIT_DOS_PROCESS_H
#define VGAKIT_DOS_PROCESS_H

#include <stdlib.h>
#include <unistd.h>

#endif
