// The DOS services of interrupt 21h that programs of the machine use: get and set an interrupt
// vector, and end the program.
#pragma once

namespace pc {

class Machine;
void install_dos_services(Machine &m);

}  // namespace pc
