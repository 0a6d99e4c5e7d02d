/* Software interrupts, the interrupt vector table and the interrupt flag of the emulated PC. */
#ifndef PC_INTERRUPTS_H
#define PC_INTERRUPTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An interrupt routine. The machine enters one for a hardware interrupt between two statements
   of the program, never nested, with further interrupts held until it returns; pc_int enters
   one for a software interrupt. */
typedef void (*pc_isr)(void);

struct pc_word_regs {
  uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct pc_byte_regs {
  uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};

/* A far address: data (ES:DX of the mouse shape) or code (DS:DX and ES:BX of a vector). */
union pc_far {
  const void *data;
  pc_isr code;
};

typedef struct pc_regs {
  union {
    struct pc_word_regs x;
    struct pc_byte_regs h;
  };
  union pc_far ptr;
} pc_regs;

/* Raises interrupt n with the registers in *r: calls whatever routine vector n holds (the
   system's service, or a program's that replaced it), which answers in *r. */
void pc_int(int n, pc_regs *r);

/* Inside a routine: the registers of the interrupt being served. For a software interrupt they
   are the caller's, which the routine may change; a routine that calls the one it replaced
   passes them on unchanged. For a hardware interrupt, a scratch set. */
pc_regs *pc_isr_regs(void);

/* The CPU's interrupt flag: pc_disable holds hardware interrupts back, pc_enable lets them in,
   the ones that came meanwhile first. */
void pc_disable(void);
void pc_enable(void);

#ifdef __cplusplus
}
#endif

#endif
