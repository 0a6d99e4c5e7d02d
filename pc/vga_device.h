// The VGA: video memory, the DAC with its index and data ports, and input status register 1.
#pragma once

#include <array>
#include <cstdint>

#include "clock.h"

namespace pc {

inline constexpr std::uint16_t kPortDacReadIndex = 0x3C7;
inline constexpr std::uint16_t kPortDacWriteIndex = 0x3C8;
inline constexpr std::uint16_t kPortDacData = 0x3C9;
inline constexpr std::uint16_t kPortInputStatus1 = 0x3DA;

using Palette = std::array<std::array<std::uint8_t, 3>, 256>;  // 6-bit red, green, blue

// The VGA's power-on 256-colour table: 16 CGA colours, 16 greys, 216 hues, 8 blacks.
const Palette &default_palette();

class Vga {
 public:
  void reset();
  void set_mode(std::uint8_t mode);  // 13h: 320 x 200 x 256; anything else: 80 x 25 text
  std::uint8_t mode() const { return mode_; }
  bool graphics() const { return mode_ == 0x13; }

  void write_dac_index(std::uint16_t port, std::uint8_t index);
  void write_dac_data(std::uint8_t value);
  std::uint8_t read_dac_data();
  const Palette &dac() const { return dac_; }

  // Input status register 1. A poll that would give the same answer a third time in a row
  // waits for the next edge of the retrace instead, so retrace-paced programs sleep, not spin.
  std::uint8_t read_status(Host &host);
  std::uint64_t retraces_seen() const { return retraces_seen_; }

 private:
  std::uint8_t mode_ = 3;
  Palette dac_{};
  std::uint8_t write_index_ = 0, read_index_ = 0;
  int write_step_ = 0, read_step_ = 0;  // red, green, blue
  std::uint8_t pending_[3] = {};        // a written entry takes effect with its blue byte
  bool last_retrace_ = false, repeated_ = false;
  std::uint64_t retraces_seen_ = 0;  // answers that went from retrace to display
};

}  // namespace pc
