#include "bios_equipment.h"

#include <cstring>

#include "cpu.h"
#include "interrupts.h"
#include "machine.h"
#include "memory.h"

namespace pc {
namespace {

constexpr int kEquipmentAt = 0x10, kMemoryAt = 0x13;

std::uint16_t word_at(int offset) {
  std::uint16_t w;
  std::memcpy(&w, pc_bios_data() + offset, 2);
  return w;
}

void put_word(int offset, std::uint16_t w) {
  std::memcpy(pc_bios_data() + offset, &w, 2);
}

// The services answer from the data area, as the BIOS did: a program that changed it reads
// its own value back.
void equipment_service() {
  cpu::Guard guard;
  pc_isr_regs()->x.ax = word_at(kEquipmentAt);
}

void memory_size_service() {
  cpu::Guard guard;
  pc_isr_regs()->x.ax = word_at(kMemoryAt);
}

}  // namespace

void install_bios_equipment(Machine &m) {
  put_word(kEquipmentAt, kEquipment);
  put_word(kMemoryAt, kConventionalKiB);
  m.vectors[0x11] = equipment_service;
  m.vectors[0x12] = memory_size_service;
}

}  // namespace pc
