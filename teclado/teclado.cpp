// The keyboard interrupt handler and its key-state table.
#include "teclado/teclado.h"

#include "pc/interrupts.h"
#include "pc/ports.h"

volatile unsigned char tecla[128];
signed char HayIntTeclado = 0;
pc_isr Anterior9h = nullptr;

namespace {

constexpr unsigned short kKeyboardData = 0x60;
constexpr unsigned short kPicCommand = 0x20;
constexpr unsigned char kEndOfInterrupt = 0x20;
constexpr unsigned char kKeyboardVector = 9;

// DOS function 25h points the vector in AL at the handler.
void set_vector(pc_isr handler) {
  pc_regs r{};
  r.h.ah = 0x25;
  r.h.al = kKeyboardVector;
  r.ptr.code = handler;
  pc_int(0x21, &r);
}

}  // namespace

void InstalaTeclado(void) {
  // Cleared before the handler goes in, so that a key pressed from then on is not wiped.
  for (int i = 0; i < 128; ++i) tecla[i] = 0;
  pc_regs r{};
  r.h.ah = 0x35;
  r.h.al = kKeyboardVector;
  pc_int(0x21, &r);
  // Read before set_vector replaces it, since DesinstalaTeclado restores this value.
  Anterior9h = r.ptr.code;
  set_vector(IntTeclado);
  HayIntTeclado = 1;
}

void DesinstalaTeclado(void) {
  if (HayIntTeclado != 0) set_vector(Anterior9h);
  HayIntTeclado = 0;
}

// Not chained: the system sees no key while this is the handler.
void IntTeclado(void) {
  const unsigned char b = inportb(kKeyboardData);
  // Bit 7 marks a release: 9Eh clears entry 1Eh. A prefix byte E0h clears entry 60h, and the code
  // after it lands on the same entry as the unprefixed key.
  const unsigned char k = b & 0x7F;
  if ((b & 0x80) == 0x80)
    tecla[k] = 0;
  else
    tecla[k] = 1;
  // Without the end of interrupt the controller would hold back further keyboard interrupts.
  outportb(kPicCommand, kEndOfInterrupt);
}
