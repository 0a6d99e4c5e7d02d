/* io.h of the DOS compilers: the POSIX file calls, and DOS's own. In C open finds names as fopen
   does (fcntl.h); O_BINARY and O_TEXT say nothing here, so a file opened with open is read as it
   is. */
#ifndef VGAKIT_DOS_IO_H
#define VGAKIT_DOS_IO_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vgakit_dos/begin.h"

VGAKIT_DOS_BEGIN
/* The file's size in bytes, -1 for a descriptor that is none. */
#ifndef filelength
long filelength(int fd);
#endif
/* 1 at the end of the file, 0 before it, -1 for a descriptor that is none. */
#ifndef eof
int eof(int fd);
#endif
#ifndef tell
long tell(int fd);
#endif
/* The mode before (O_BINARY); nothing changes. */
#ifndef setmode
int setmode(int fd, int mode);
#endif
#ifndef chsize
int chsize(int fd, long size);
#endif
/* Microsoft C's names of the same and of the POSIX calls. */
#ifndef _filelength
long _filelength(int fd) __asm__("filelength");
#endif
#ifndef _eof
int _eof(int fd) __asm__("eof");
#endif
#ifndef _tell
long _tell(int fd) __asm__("tell");
#endif
#ifndef _setmode
int _setmode(int fd, int mode) __asm__("setmode");
#endif
#ifndef _chsize
int _chsize(int fd, long size) __asm__("chsize");
#endif
#ifndef _open
#ifdef __cplusplus
int _open(const char *name, int flags, ...) __asm__("open");
#else
int _open(const char *name, int flags, ...) __asm__("vgakit_dos_open");
#endif
#endif
#ifndef _close
int _close(int fd) __asm__("close");
#endif
#ifndef _read
int _read(int fd, void *buffer, unsigned count) __asm__("vgakit_dos_read");
#endif
#ifndef _write
int _write(int fd, const void *buffer, unsigned count) __asm__("vgakit_dos_write");
#endif
#ifndef _lseek
long _lseek(int fd, long offset, int whence) __asm__("lseek");
#endif
#ifndef _access
int _access(const char *name, int mode) __asm__("access");
#endif
/* open with a sharing mode (share.h), which is ignored. */
#ifndef sopen
int sopen(const char *name, int flags, int share, ...);
#endif
#ifndef _sopen
int _sopen(const char *name, int flags, int share, ...) __asm__("sopen");
#endif
/* Turbo C's date and time of an open file, as DOS packed them (two seconds a step, years from
   1980): the time in the low 16 bits, the date in the high. */
struct ftime {
  unsigned ft_tsec : 5, ft_min : 6, ft_hour : 5, ft_day : 5, ft_month : 4, ft_year : 7;
};
#ifndef getftime
int getftime(int fd, struct ftime *when);
#endif
#ifndef setftime
int setftime(int fd, struct ftime *when);
#endif
VGAKIT_DOS_END

#endif
