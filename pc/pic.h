// The master 8259 interrupt controller: request, in-service and mask registers, fixed
// priority (IRQ 0 first), end of interrupt on port 20h and the mask on port 21h.
#pragma once

#include <atomic>
#include <cstdint>

#include "device.h"

namespace pc {

inline constexpr std::uint16_t kPortPicCommand = 0x20;
inline constexpr std::uint16_t kPortPicMask = 0x21;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;

class Machine;

class Pic final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();

  // Any thread. A line's requests are counted, so that ticks that fall due while the program
  // is inside the PC are all taken; a masked line holds at most one, as the latch does.
  void raise(int irq);
  // A request that the latch holds at most one of, whatever the mask.
  void raise_once(int irq);
  // The line to serve next, or -1: requested, not masked, and no line of the same or a higher
  // priority in service.
  int next() const;
  // The CPU takes the interrupt: the request moves to in-service.
  void acknowledge(int irq);

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

  std::uint8_t in_service() const { return isr_; }
  std::uint8_t mask() const { return imr_; }

 private:
  static constexpr int kLines = 8;
  std::atomic<std::uint32_t> requests_[kLines] = {};
  std::uint8_t isr_ = 0, imr_ = 0;
  bool read_isr_ = false;  // OCW3 chose the in-service register for reads of port 20h
};

}  // namespace pc
