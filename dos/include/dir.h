/* dir.h of Turbo C: finding files by a pattern (and the folder calls, the C library's). */
#ifndef VGAKIT_DOS_DIR_H
#define VGAKIT_DOS_DIR_H

#include <unistd.h>

#include "vgakit_dos/find.h"
#include "vgakit_dos/folders.h"

#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5

#endif
