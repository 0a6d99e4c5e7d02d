/* DJGPP's sys/nearptr.h: conventional memory through ordinary pointers. Linear address a is
   (char *)__djgpp_conventional_base + a, enabled or not. */
#ifndef VGAKIT_DOS_SYS_NEARPTR_H
#define VGAKIT_DOS_SYS_NEARPTR_H

#include "../vgakit_dos/begin.h"

VGAKIT_DOS_BEGIN
extern unsigned long __djgpp_conventional_base;
/* The program's base as DJGPP had it: a linear address a is (char *)(a - __djgpp_base_address)
   too. */
extern unsigned long __djgpp_base_address;
/* Returns 1: near pointers always reach the first megabyte here. */
#ifndef __djgpp_nearptr_enable
int __djgpp_nearptr_enable(void);
#endif
#ifndef __djgpp_nearptr_disable
void __djgpp_nearptr_disable(void);
#endif
VGAKIT_DOS_END

#endif
