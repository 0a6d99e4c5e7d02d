/* The DOS compilers' mkdir takes the folder's name alone; DJGPP's, as the system's, a mode too:
   either call is taken, the name as DOS wrote it (backslashes, any case for the folders in it). */
#ifndef VGAKIT_DOS_FOLDERS_H
#define VGAKIT_DOS_FOLDERS_H

#include <sys/stat.h>
#include <unistd.h>

#include "vgakit_dos/begin.h"

VGAKIT_DOS_BEGIN
int vgakit_dos_mkdir(const char *path, int mode, ...);
VGAKIT_DOS_END
#define mkdir(...) vgakit_dos_mkdir(__VA_ARGS__, 0777)

#endif
