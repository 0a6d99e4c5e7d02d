// The first 8237 DMA controller (8-bit channels 0 to 3): address and count per channel through
// the byte flip-flop (ports 00h-07h, cleared at 0Ch), the single and all-channel masks (0Ah,
// 0Fh), the mode (0Bh: auto-init, downward), the status (08h) and the page registers (87h, 83h,
// 81h, 82h). A device takes its bytes from conventional memory with read().
#pragma once

#include <cstdint>

#include "device.h"

namespace pc {

class Machine;

class Dma final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();

  // The next byte of `channel`'s transfer; false while the channel is masked. At terminal count
  // the channel reloads (auto-init) or masks itself.
  bool read(int channel, std::uint8_t &byte);

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  struct Channel {
    std::uint16_t base_address = 0, base_count = 0, address = 0, count = 0;
    std::uint8_t page = 0, mode = 0;
  };
  Channel channels_[4];
  std::uint8_t masks_ = 0x0F;
  std::uint8_t terminal_ = 0;  // status bits 0-3, cleared by reading it
  bool high_ = false;          // the flip-flop
};

}  // namespace pc
