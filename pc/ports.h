/* I/O ports of the emulated PC, reached as DOS code reaches the hardware. */
#ifndef PC_PORTS_H
#define PC_PORTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* An unknown port reads FFh; a write to it is ignored. */
unsigned char inportb(unsigned short port);
void outportb(unsigned short port, unsigned char value);

#ifdef __cplusplus
}
#endif

#endif
