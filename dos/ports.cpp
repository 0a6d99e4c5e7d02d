// Every compiler's names of the port instructions, onto the PC's inportb and outportb.
#include "vgakit_dos/ports.h"

extern "C" {

int inp(unsigned port) {
  return inportb(static_cast<unsigned short>(port));
}
int outp(unsigned port, int value) {
  outportb(static_cast<unsigned short>(port), static_cast<unsigned char>(value));
  return value & 0xFF;
}
// A word port is two byte ports, low byte first, as the bus splits it.
unsigned short inportw(unsigned short port) {
  const unsigned low = inportb(port);
  return static_cast<unsigned short>(low | inportb(static_cast<unsigned short>(port + 1)) << 8);
}
void outportw(unsigned short port, unsigned short value) {
  outportb(port, static_cast<unsigned char>(value));
  outportb(static_cast<unsigned short>(port + 1), static_cast<unsigned char>(value >> 8));
}
unsigned inpw(unsigned port) {
  return inportw(static_cast<unsigned short>(port));
}
unsigned outpw(unsigned port, unsigned value) {
  outportw(static_cast<unsigned short>(port), static_cast<unsigned short>(value));
  return value & 0xFFFF;
}
int inport(int port) {
  return inportw(static_cast<unsigned short>(port));
}
void outport(int port, int value) {
  outportw(static_cast<unsigned short>(port), static_cast<unsigned short>(value));
}

unsigned int inportl(unsigned short port) {
  const unsigned low = inportw(port);
  return low | static_cast<unsigned>(inportw(static_cast<unsigned short>(port + 2))) << 16;
}
void outportl(unsigned short port, unsigned int value) {
  outportw(port, static_cast<unsigned short>(value));
  outportw(static_cast<unsigned short>(port + 2), static_cast<unsigned short>(value >> 16));
}

}  // extern "C"
