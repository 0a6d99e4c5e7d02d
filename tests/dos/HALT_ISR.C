/* The timer's handler and the assembly around the interrupt flag. */
static volatile unsigned ticks;
static void interrupt (far *old_timer)(void);

static void interrupt far on_timer(void)
{
  ticks++;
  old_timer();
}

static void halt(void)
{
  _asm hlt
}

/* The flags kept, interrupts off and the flags read back; a hlt meanwhile; the flags popped. */
static void held(unsigned *before, unsigned *during, unsigned *after, unsigned short *off)
{
  unsigned short seen;
  _asm {
    PUSHF
    cli
    pushf
    pop ax
    mov seen, ax
  }
  *before = ticks;
  _asm hlt
  *during = ticks;
  _asm popf
  *after = ticks;
  *off = seen;
}

static unsigned short flags(void)
{
  unsigned short seen;
  _asm {
    pushf
    pop ax
    mov seen, ax
  }
  return seen;
}

static void clear_then_set(void)
{
  _asm {
    cli
    sti
  }
}
