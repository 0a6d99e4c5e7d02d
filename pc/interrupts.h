/* Software interrupts and the interrupt vector table of the emulated PC. */
#ifndef PC_INTERRUPTS_H
#define PC_INTERRUPTS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An interrupt routine: entered by the machine, never nested, with further interrupts held. */
typedef void (*pc_isr)(void);

struct pc_word_regs {
  uint16_t ax, bx, cx, dx;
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

/* Raises interrupt n with the registers in *r; the service answers in *r. */
void pc_int(int n, pc_regs *r);

#ifdef __cplusplus
}
#endif

#endif
