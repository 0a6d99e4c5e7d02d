/* dir.h of Turbo C: finding files by a pattern, paths in parts, and the folder calls. */
#ifndef VGAKIT_DOS_DIR_H
#define VGAKIT_DOS_DIR_H

#include <unistd.h>

#include "vgakit_dos/begin.h"
#include "vgakit_dos/find.h"
#include "vgakit_dos/folders.h"

#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5

/* fnsplit's answer: what the path has. */
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME 0x04
#define DIRECTORY 0x08
#define DRIVE 0x10

VGAKIT_DOS_BEGIN
/* The path's drive ("C:"), folder (with its last backslash), name and extension (with its dot)
   into buffers of MAXDRIVE, MAXDIR, MAXFILE and MAXEXT bytes (any may be null), each cut to
   its size; the parts it has. */
#ifndef fnsplit
int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext);
#endif
/* The current drive, 0 for A:: always C:; setdisk's answer the drives there are. */
#ifndef getdisk
int getdisk(void);
#endif
#ifndef setdisk
int setdisk(int drive);
#endif
/* The parts (any null or empty) put together into a buffer of MAXPATH bytes. */
#ifndef fnmerge
void fnmerge(char *path, const char *drive, const char *dir, const char *name, const char *ext);
#endif
VGAKIT_DOS_END

#endif
