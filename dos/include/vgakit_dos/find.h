/* Files found by a DOS pattern (`*.PCX`, `LEVEL?.DAT`, `DATA\\*.*`), names as DOS listed them
   (in capitals, a long one by its 8.3 alias), which fopen opens: Turbo C's findfirst and findnext
   with struct ffblk, Microsoft C's and Watcom's _dos_findfirst and _dos_findnext with struct
   find_t. Folders only when the attributes ask for them (FA_DIREC, _A_SUBDIR). */
#ifndef VGAKIT_DOS_FIND_H
#define VGAKIT_DOS_FIND_H

#include "begin.h"

#define FA_NORMAL 0x00
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

/* The search's own state is in the first bytes, as DOS kept it there. */
struct ffblk {
  char ff_reserved[21];
  char ff_attrib;
  unsigned short ff_ftime, ff_fdate;
  long ff_fsize;
  char ff_name[13];
};
struct find_t {
  char reserved[21];
  char attrib;
  unsigned short wr_time, wr_date;
  long size;
  char name[13];
};

VGAKIT_DOS_BEGIN
/* 0 with the first or next file, -1 when there is none. */
#ifndef findfirst
int findfirst(const char *pattern, struct ffblk *found, int attributes);
#endif
#ifndef findnext
int findnext(struct ffblk *found);
#endif
/* 0 with the first or next file, else DOS's error 18 (no more files). */
#ifndef _dos_findfirst
unsigned _dos_findfirst(const char *pattern, unsigned attributes, struct find_t *found);
#endif
#ifndef _dos_findnext
unsigned _dos_findnext(struct find_t *found);
#endif
VGAKIT_DOS_END

#endif
