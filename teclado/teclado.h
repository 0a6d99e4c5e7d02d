/* The keyboard by key state: while installed, the keyboard interrupt keeps tecla[scan code] at
   1 for a key held down and 0 for a key released, so a program polls any number of keys at
   once. No characters reach the system while it is installed. */
#ifndef TECLADO_TECLADO_H
#define TECLADO_TECLADO_H

#include "pc/interrupts.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Indexed by the low 7 bits of a set-1 scan code. Written by the interrupt at any moment:
   read an entry afresh at every use. */
extern volatile unsigned char tecla[128];
/* 1 while IntTeclado is the handler of interrupt 9. */
extern signed char HayIntTeclado;
/* The handler of interrupt 9 that InstalaTeclado replaced. */
extern pc_isr Anterior9h;

/* Clears tecla and makes IntTeclado the handler of interrupt 9. Once per DesinstalaTeclado. */
void InstalaTeclado(void);
/* Puts the previous handler back, if installed; tecla keeps its last values. */
void DesinstalaTeclado(void);
/* The interrupt routine: entered by the machine for every keyboard byte, never called. */
void IntTeclado(void);

#ifdef __cplusplus
}
#endif

#endif
