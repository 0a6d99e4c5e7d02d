/* direct.h of Microsoft C and Watcom: the folder calls (the C library's), with and without the
   underscore. */
#ifndef VGAKIT_DOS_DIRECT_H
#define VGAKIT_DOS_DIRECT_H

#include "vgakit_dos/folders.h"

#define _getcwd getcwd
#define _chdir chdir
#define _rmdir rmdir
#define _mkdir(path) vgakit_dos_mkdir(path, 0777)

#endif
