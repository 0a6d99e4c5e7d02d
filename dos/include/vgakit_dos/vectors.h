/* The interrupt vector table and the interrupt flag. A handler is a plain void function; the
   registers of the interrupt it serves are pc_isr_regs()'s. */
#ifndef VGAKIT_DOS_VECTORS_H
#define VGAKIT_DOS_VECTORS_H

#include "begin.h"

VGAKIT_DOS_BEGIN
#ifndef getvect
#ifdef __cplusplus
void (*vgakit_dos_getvect(int n))(void) __asm__("getvect");
#else
void (*getvect(int n))(void);
#endif
#endif
#ifndef setvect
void setvect(int n, void (*handler)(void));
#endif
#ifndef _dos_getvect
#ifdef __cplusplus
void (*vgakit_dos_dos_getvect(unsigned n))(void) __asm__("_dos_getvect");
#else
void (*_dos_getvect(unsigned n))(void);
#endif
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

#ifdef __cplusplus
/* Borland C++'s handlers take (...), its old ones' pointers too: what a vector holds goes into
   either kind of pointer, and either kind goes into a vector. */
typedef void (*vgakit_dos_any_handler)(...);
struct vgakit_dos_vector {
  void (*routine)(void);
  operator decltype(routine)() const { return routine; }
  operator vgakit_dos_any_handler() const {
    return reinterpret_cast<vgakit_dos_any_handler>(routine);
  }
};
#ifndef getvect
inline vgakit_dos_vector getvect(int n) {
  return {vgakit_dos_getvect(n)};
}
#endif
#ifndef _dos_getvect
inline vgakit_dos_vector _dos_getvect(unsigned n) {
  return {vgakit_dos_dos_getvect(n)};
}
#endif
#ifndef setvect
inline void setvect(int n, vgakit_dos_any_handler handler) {
  setvect(n, reinterpret_cast<void (*)(void)>(handler));
}
inline void setvect(int n, vgakit_dos_vector v) {
  setvect(n, v.routine);
}
#endif
#ifndef _dos_setvect
inline void _dos_setvect(unsigned n, vgakit_dos_any_handler handler) {
  _dos_setvect(n, reinterpret_cast<void (*)(void)>(handler));
}
inline void _dos_setvect(unsigned n, vgakit_dos_vector v) {
  _dos_setvect(n, v.routine);
}
#endif
inline void vgakit_dos_chain(vgakit_dos_any_handler handler) {
  vgakit_dos_chain(reinterpret_cast<void (*)(void)>(handler));
}
#endif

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
