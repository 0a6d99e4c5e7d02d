/* DJGPP's crt0.h: the start-up flags a program sets, _CRT0_FLAG_NEARPTR among them. Memory is
   flat and near pointers reach the first megabyte whatever they say (sys/nearptr.h). */
#ifndef VGAKIT_DOS_CRT0_H
#define VGAKIT_DOS_CRT0_H

#include "vgakit_dos/begin.h"

#define _CRT0_FLAG_PRESERVE_UPPER_CASE 0x0001
#define _CRT0_FLAG_USE_DOS_SLASHES 0x0002
#define _CRT0_FLAG_DROP_EXE_SUFFIX 0x0004
#define _CRT0_FLAG_DROP_DRIVE_SPECIFIER 0x0008
#define _CRT0_FLAG_DISALLOW_RESPONSE_FILES 0x0010
#define _CRT0_FLAG_FILL_SBRK_MEMORY 0x0020
#define _CRT0_FLAG_FILL_DEADBEEF 0x0040
#define _CRT0_FLAG_NEARPTR 0x0080
#define _CRT0_FLAG_NULLOK 0x0100
#define _CRT0_FLAG_NMI_SIGNAL 0x0200
#define _CRT0_FLAG_NO_LFN 0x0400
#define _CRT0_FLAG_NONMOVE_SBRK 0x0800
#define _CRT0_FLAG_UNIX_SBRK 0x1000
#define _CRT0_FLAG_LOCK_MEMORY 0x2000
#define _CRT0_FLAG_PRESERVE_FILENAME_CASE 0x4000

VGAKIT_DOS_BEGIN
/* The program's own definition, or the runtime's 0. */
extern int _crt0_startup_flags;
VGAKIT_DOS_END

#endif
