/* DJGPP's sys/movedata.h: copies between the program's memory and conventional memory. */
#ifndef VGAKIT_DOS_SYS_MOVEDATA_H
#define VGAKIT_DOS_SYS_MOVEDATA_H

#include <stddef.h>

#include "../vgakit_dos/farmem.h"

VGAKIT_DOS_BEGIN
#ifndef dosmemput
void dosmemput(const void *buffer, size_t length, unsigned long linear);
#endif
#ifndef dosmemget
void dosmemget(unsigned long linear, size_t length, void *buffer);
#endif
VGAKIT_DOS_END

#endif
