/* direct.h of Microsoft C and Watcom: the folder calls (the C library's), with and without the
   underscore. */
#ifndef VGAKIT_DOS_DIRECT_H
#define VGAKIT_DOS_DIRECT_H

#include "vgakit_dos/folders.h"

#define _getcwd getcwd
#define _chdir chdir
#define _rmdir rmdir
#define _mkdir(path) vgakit_dos_mkdir(path, 0777)

VGAKIT_DOS_BEGIN
/* The current drive, 1 for A:: always C:, which _chdrive alone takes (0, else -1). */
#ifndef _getdrive
int _getdrive(void);
#endif
#ifndef _chdrive
int _chdrive(int drive);
#endif
VGAKIT_DOS_END

#endif
