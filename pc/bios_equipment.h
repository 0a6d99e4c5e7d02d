// What the BIOS found at power-on: the equipment word (interrupt 11h, data area 410h) and the
// conventional memory in KiB (interrupt 12h, data area 413h).
#pragma once

#include <cstdint>

namespace pc {

class Machine;

// A floppy drive, a coprocessor, 80 x 25 colour text at start: 0023h.
inline constexpr std::uint16_t kEquipment = 0x0023;
inline constexpr std::uint16_t kConventionalKiB = 640;

void install_bios_equipment(Machine &m);

}  // namespace pc
