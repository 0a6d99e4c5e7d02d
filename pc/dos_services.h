// The DOS services of interrupt 21h that programs of the machine use: vectors, the end of the
// program, its PSP and disk transfer address, the version, the date and time; the console's
// character functions (dos_console.cpp) and memory blocks (dos_memory.cpp).
#pragma once

#include <cstdint>

#include "interrupts.h"

namespace pc {

class Machine;
void install_dos_services(Machine &m);

// AH 01h to 0Ch; false for any other function.
bool dos_console(pc_regs &r);
void reset_dos_console();

// The program's memory at power-on: its environment, its PSP and the rest of conventional
// memory free, in a chain of memory control blocks as DOS keeps them.
void install_dos_memory();
// AH 48h to 4Ah; false for any other function.
bool dos_memory(pc_regs &r);
inline constexpr std::uint16_t kPspSegment = 0x0FF0;

}  // namespace pc
