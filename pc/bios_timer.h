// The system's timer handling: the power-on vector 8, which counts the BIOS ticks in the BIOS
// data area, raises interrupt 1Ch and ends the interrupt, and the time-of-day service
// (interrupt 1Ah): the tick count and the real-time clock.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

void install_bios_timer(Machine &m);
std::uint32_t bios_ticks();

}  // namespace pc
