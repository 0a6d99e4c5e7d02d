/* Files through DOS's handles under Microsoft C's and Watcom's names (dos.h): each returns 0 or
   DOS's error (2 not found, 3 no such folder, 4 too many open, 5 access denied, 6 no such
   handle, 80 exists already), which errno says too. Names as DOS wrote them. */
#ifndef VGAKIT_DOS_DOS_FILES_H
#define VGAKIT_DOS_DOS_FILES_H

#include "begin.h"
#include "find.h" /* the attributes, _A_RDONLY and the rest */


VGAKIT_DOS_BEGIN
/* mode: O_RDONLY, O_WRONLY or O_RDWR. */
#ifndef _dos_open
unsigned _dos_open(const char *path, unsigned mode, int *handle);
#endif
/* A file of no bytes, replacing one of the name; _dos_creatnew's fails when there is one. */
#ifndef _dos_creat
unsigned _dos_creat(const char *path, unsigned attributes, int *handle);
#endif
#ifndef _dos_creatnew
unsigned _dos_creatnew(const char *path, unsigned attributes, int *handle);
#endif
#ifndef _dos_read
unsigned _dos_read(int handle, void *buffer, unsigned count, unsigned *done);
#endif
#ifndef _dos_write
unsigned _dos_write(int handle, const void *buffer, unsigned count, unsigned *done);
#endif
#ifndef _dos_close
unsigned _dos_close(int handle);
#endif
/* An open file's date and time as DOS packed them (time: hour, minute, two-second steps;
   date: years from 1980, month, day). */
#ifndef _dos_getftime
unsigned _dos_getftime(int handle, unsigned *date, unsigned *time);
#endif
#ifndef _dos_setftime
unsigned _dos_setftime(int handle, unsigned date, unsigned time);
#endif
/* A file's or folder's attributes (_A_SUBDIR, _A_RDONLY, _A_ARCH for a file); set: only
   _A_RDONLY changes anything. */
#ifndef _dos_getfileattr
unsigned _dos_getfileattr(const char *path, unsigned *attributes);
#endif
#ifndef _dos_setfileattr
unsigned _dos_setfileattr(const char *path, unsigned attributes);
#endif
/* The free room on the drive of the current folder (drive 0 or 3), in clusters of 32 KiB as a
   large disk of DOS had them, at most 65535 of them. */
struct diskfree_t {
  unsigned total_clusters, avail_clusters, sectors_per_cluster, bytes_per_sector;
};
#ifndef _dos_getdiskfree
unsigned _dos_getdiskfree(unsigned drive, struct diskfree_t *free);
#endif
/* Turbo C's: df_sclus 0xFFFF for a drive that is none. */
struct dfree {
  unsigned df_avail, df_total, df_bsec, df_sclus;
};
#ifndef getdfree
void getdfree(unsigned char drive, struct dfree *free);
#endif
/* The current drive, 1 for A:: always C:; the drives there are. */
#ifndef _dos_getdrive
void _dos_getdrive(unsigned *drive);
#endif
#ifndef _dos_setdrive
void _dos_setdrive(unsigned drive, unsigned *drives);
#endif
VGAKIT_DOS_END

#endif
