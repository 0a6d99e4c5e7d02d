/* The C library's fcntl.h with the DOS compilers' O_BINARY and O_TEXT, which say nothing here,
   Microsoft C's underscored names, and in C an open that finds names as fopen does. */
#include_next <fcntl.h>

#ifndef VGAKIT_DOS_FCNTL_H
#define VGAKIT_DOS_FCNTL_H
#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_TEXT
#define O_TEXT 0
#endif
#define _O_BINARY O_BINARY
#define _O_TEXT O_TEXT
#define _O_RDONLY O_RDONLY
#define _O_WRONLY O_WRONLY
#define _O_RDWR O_RDWR
#define _O_CREAT O_CREAT
#define _O_TRUNC O_TRUNC
#define _O_APPEND O_APPEND
#define _O_EXCL O_EXCL
#ifndef __cplusplus
int vgakit_dos_open(const char *name, int flags, ...);
#ifndef open
#define open(...) vgakit_dos_open(__VA_ARGS__)
#endif
#endif
#endif
