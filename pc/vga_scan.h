// The CRT controller's scan of the planes into a picture of palette indices, as it runs in the
// 256-colour modes: each character clock fetches one address from all four planes, four pixels
// side by side; rows repeat as the maximum scan line says; the line compare restarts the address
// counter at 0 (the split screen); pel panning shifts the picture by whole pixels.
#pragma once

#include <cstdint>

#include "vga_memory.h"
#include "vga_registers.h"

namespace pc {

// `out` holds g.width x g.height indices.
void scan(const ScanGeometry &g, const VgaMemory &m, std::uint8_t *out);

}  // namespace pc
