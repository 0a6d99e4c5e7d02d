/* Handlers that take the interrupted code's registers as parameters (Turbo C's `void interrupt
   h(unsigned bp, unsigned di, ...)`, Microsoft C's `_interrupt _far h(unsigned es, ...)`):
   vgakit-cc makes them plain handlers whose parameters are locals loaded from the registers of
   the interrupt they serve, and stored back when the handler ends, as its iret popped them. */
#ifndef VGAKIT_DOS_ISR_ARGS_H
#define VGAKIT_DOS_ISR_ARGS_H

#include "begin.h"

/* The registers by number. */
enum {
  VGAKIT_DOS_REG_AX,
  VGAKIT_DOS_REG_BX,
  VGAKIT_DOS_REG_CX,
  VGAKIT_DOS_REG_DX,
  VGAKIT_DOS_REG_SI,
  VGAKIT_DOS_REG_DI,
  VGAKIT_DOS_REG_BP,
  VGAKIT_DOS_REG_SP,
  VGAKIT_DOS_REG_DS,
  VGAKIT_DOS_REG_ES,
  VGAKIT_DOS_REG_IP,
  VGAKIT_DOS_REG_CS,
  VGAKIT_DOS_REG_FLAGS
};

/* The handler's parameters: where each is, its size and its register. */
struct vgakit_dos_isr_args {
  void *at[16];
  unsigned char size[16], reg[16];
  int count;
};

VGAKIT_DOS_BEGIN
unsigned vgakit_dos_isr_reg(int reg);
void vgakit_dos_isr_store(struct vgakit_dos_isr_args *args);
VGAKIT_DOS_END

#endif
