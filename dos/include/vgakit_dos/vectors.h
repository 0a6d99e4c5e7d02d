/* The interrupt vector table and the interrupt flag. A handler is a plain void function; the
   registers of the interrupt it serves are pc_isr_regs()'s. */
#ifndef VGAKIT_DOS_VECTORS_H
#define VGAKIT_DOS_VECTORS_H

#include "begin.h"

VGAKIT_DOS_BEGIN
#ifndef getvect
void (*getvect(int n))(void);
#endif
#ifndef setvect
void setvect(int n, void (*handler)(void));
#endif
#ifndef _dos_getvect
void (*_dos_getvect(unsigned n))(void);
#endif
#ifndef _dos_setvect
void _dos_setvect(unsigned n, void (*handler)(void));
#endif
void vgakit_dos_chain(void (*handler)(void));
#ifndef disable
void disable(void);
#endif
#ifndef enable
void enable(void);
#endif
#ifndef _disable
void _disable(void);
#endif
#ifndef _enable
void _enable(void);
#endif
VGAKIT_DOS_END

/* Passes the interrupt on to another handler, which ends it: nothing after it in the handler
   runs, as with the compilers' jump. */
#ifndef _chain_intr
#define _chain_intr(handler)      \
  do {                            \
    vgakit_dos_chain(handler);    \
    return;                       \
  } while (0)
#endif

#endif
