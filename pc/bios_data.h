// The BIOS data area's 16-bit words, little-endian as the BIOS kept them.
#pragma once

#include <cstdint>

#include "memory.h"

namespace pc {

inline std::uint16_t bios_word(unsigned offset) {
  const unsigned char *d = pc_bios_data();
  return static_cast<std::uint16_t>(d[offset] | d[offset + 1] << 8);
}

inline void set_bios_word(unsigned offset, unsigned value) {
  unsigned char *d = pc_bios_data();
  d[offset] = static_cast<unsigned char>(value);
  d[offset + 1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace pc
