/*
 * Accepts register writes without effect and fills every run with zeros, so mixing goes on
 * unchanged.
 */
#include <algorithm>

#include "fm_chip.h"

namespace host {

struct FmChip::Chip {};

FmChip::FmChip(int) {}

FmChip::~FmChip() = default;

void FmChip::write(std::uint16_t, std::uint8_t) {}

void FmChip::generate(std::int16_t *out, std::size_t n) {
  std::fill_n(out, n, 0);
}

}  // namespace host
