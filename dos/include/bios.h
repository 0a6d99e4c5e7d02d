/* bios.h of Turbo C, Microsoft C and Watcom: the BIOS keyboard, time of day, equipment and
   memory size, and interrupt calls. */
#ifndef VGAKIT_DOS_BIOS_H
#define VGAKIT_DOS_BIOS_H

#include "vgakit_dos/regs.h"

/* _bios_keybrd's services: interrupt 16h's functions. */
#define _KEYBRD_READ 0x00
#define _KEYBRD_READY 0x01
#define _KEYBRD_SHIFTSTATUS 0x02
#define _NKEYBRD_READ 0x10
#define _NKEYBRD_READY 0x11
#define _NKEYBRD_SHIFTSTATUS 0x12
/* _bios_timeofday's: interrupt 1Ah's. */
#define _TIME_GETCLOCK 0
#define _TIME_SETCLOCK 1

VGAKIT_DOS_BEGIN
/* 0: waits for a key and returns scan code and character; 1: the next key without taking it,
   0 when there is none; 2: the shift flags. */
#ifndef bioskey
int bioskey(int cmd);
#endif
/* 0: the BIOS tick count; 1: sets it to newtime. */
#ifndef biostime
long biostime(int cmd, long newtime);
#endif
/* Read: waits for a key, scan code and character; ready: the next key without taking it, 0
   when there is none; shift status: the shift flags. */
#ifndef _bios_keybrd
unsigned short _bios_keybrd(unsigned service);
#endif
/* Get: the tick count into *ticks, and whether midnight passed; set: the count from *ticks. */
#ifndef _bios_timeofday
unsigned short _bios_timeofday(unsigned service, long *ticks);
#endif
/* The equipment word (interrupt 11h) and the conventional memory in KiB (interrupt 12h). */
#ifndef biosequip
int biosequip(void);
#endif
#ifndef _bios_equiplist
unsigned short _bios_equiplist(void);
#endif
#ifndef biosmemory
int biosmemory(void);
#endif
#ifndef _bios_memsize
unsigned short _bios_memsize(void);
#endif
VGAKIT_DOS_END

#endif
