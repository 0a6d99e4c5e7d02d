/*
 * Passes register writes and sample requests to one emulator object that keeps its state between
 * calls, so a write affects the samples generated after it.
 */
#include "fm_chip.h"

// The header defines a static it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#include <adplug/woodyopl.h>
#pragma GCC diagnostic pop

namespace host {

struct FmChip::Chip {
  OPLChipClass chip;
};

FmChip::FmChip(int rate) : chip_(std::make_unique<Chip>()) {
  chip_->chip.adlib_init(static_cast<Bit32u>(rate), 1, 2);
}

// Defined where Chip is complete, as unique_ptr's deleter needs.
FmChip::~FmChip() = default;

void FmChip::write(std::uint16_t reg, std::uint8_t value) {
  chip_->chip.adlib_write(reg, value);
}

void FmChip::generate(std::int16_t *out, std::size_t n) {
  chip_->chip.adlib_getsample(out, static_cast<Bits>(n));
}

}  // namespace host
