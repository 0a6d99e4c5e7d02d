/* Waiting and the speaker. */
#ifndef VGAKIT_DOS_TIMING_H
#define VGAKIT_DOS_TIMING_H

#include "begin.h"

/* Declares waits and speaker tones, each unless a macro has its name; sleep links under a separate
   symbol. */
VGAKIT_DOS_BEGIN
#ifndef delay
void delay(unsigned milliseconds);
#endif
#ifndef sleep
unsigned sleep(unsigned seconds) __asm__("vgakit_dos_sleep");
#endif
#ifndef sound
void sound(unsigned frequency);
#endif
#ifndef nosound
void nosound(void);
#endif
VGAKIT_DOS_END

#endif
