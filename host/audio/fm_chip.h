// The FM chip's synthesis for the mixer: libadplug's OPL3 emulator (fm_adplug.cpp), or in the
// browser, for which libadplug has no build, a chip that stays silent (fm_silent.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace host {

class FmChip {
 public:
  explicit FmChip(int rate);
  ~FmChip();
  FmChip(const FmChip &) = delete;
  FmChip &operator=(const FmChip &) = delete;

  // Register `reg` (100h up: the OPL3's second set).
  void write(std::uint16_t reg, std::uint8_t value);
  // The next `n` samples, the chip unchanged meanwhile.
  void generate(std::int16_t *out, std::size_t n);

 private:
  struct Chip;
  std::unique_ptr<Chip> chip_;
};

}  // namespace host
