// Addresses of the PC's memory where no views are mapped (the browser): the block alone.
#include "pc/conventional_memory.h"
#include "runtime.h"

namespace dos {

bool views_mapped() {
  return false;
}

bool linear_of(std::uintptr_t address, std::uint32_t &linear) {
  const auto offset = address - reinterpret_cast<std::uintptr_t>(pc_conventional());
  if (offset >= PC_CONVENTIONAL_SIZE) return false;
  linear = static_cast<std::uint32_t>(offset);
  return true;
}

// Pointers are 32 bits here: none loses its top half.
bool widen_pointer(std::uint32_t, std::uintptr_t &) {
  return false;
}

}  // namespace dos
