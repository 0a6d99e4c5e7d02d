/*
 * Zero-initialised storage for segment A000h and the BIOS data area.
 */
#include "memory.h"

unsigned char pc_segment_a000[65536];

namespace {
unsigned char bios_data[256];
}

extern "C" unsigned char *pc_bios_data(void) {
  return bios_data;
}
