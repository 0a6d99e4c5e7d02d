#include "bios_equipment.h"

#include "bios_data.h"
#include "cpu.h"
#include "interrupts.h"
#include "machine.h"

namespace pc {
namespace {

constexpr int kEquipmentAt = 0x10, kMemoryAt = 0x13;

// The services answer from the data area, as the BIOS did: a program that changed it reads
// its own value back.
void equipment_service() {
  cpu::Guard guard;
  pc_isr_regs()->x.ax = bios_word(kEquipmentAt);
}

void memory_size_service() {
  cpu::Guard guard;
  pc_isr_regs()->x.ax = bios_word(kMemoryAt);
}

}  // namespace

void install_bios_equipment(Machine &m) {
  set_bios_word(kEquipmentAt, kEquipment);
  set_bios_word(kMemoryAt, kConventionalKiB);
  m.vectors[0x11] = equipment_service;
  m.vectors[0x12] = memory_size_service;
}

}  // namespace pc
