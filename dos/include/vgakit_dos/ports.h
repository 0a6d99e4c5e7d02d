/* I/O ports under every compiler's names. */
#ifndef VGAKIT_DOS_PORTS_H
#define VGAKIT_DOS_PORTS_H

#include "begin.h"

VGAKIT_DOS_BEGIN
/* The PC's own; an unknown port reads FFh. */
unsigned char inportb(unsigned short port);
void outportb(unsigned short port, unsigned char value);
#ifndef inp
int inp(unsigned port);
#endif
#ifndef outp
int outp(unsigned port, int value);
#endif
#ifndef inpw
unsigned inpw(unsigned port);
#endif
#ifndef outpw
unsigned outpw(unsigned port, unsigned value);
#endif
#ifndef inport
int inport(int port);
#endif
#ifndef outport
void outport(int port, int value);
#endif
#ifndef inportw
unsigned short inportw(unsigned short port);
#endif
#ifndef outportw
void outportw(unsigned short port, unsigned short value);
#endif
/* Microsoft C's and Watcom's later names. */
#ifndef _inp
int _inp(unsigned port) __asm__("inp");
#endif
#ifndef _outp
int _outp(unsigned port, int value) __asm__("outp");
#endif
#ifndef _inpw
unsigned _inpw(unsigned port) __asm__("inpw");
#endif
#ifndef _outpw
unsigned _outpw(unsigned port, unsigned value) __asm__("outpw");
#endif
/* DJGPP's double words, four byte ports from the lowest. */
#ifndef inportl
unsigned int inportl(unsigned short port);
#endif
#ifndef outportl
void outportl(unsigned short port, unsigned int value);
#endif
VGAKIT_DOS_END

#endif
