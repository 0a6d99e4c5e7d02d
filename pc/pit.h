// The 8253/8254 timer, channel 0: 1 193 182 Hz divided by a count (65536 at power-on, 18.2 Hz),
// raising IRQ 0 at every period. Programmed through ports 43h and 40h; counter latch supported.
#pragma once

#include <cstdint>

#include "clock.h"
#include "device.h"

namespace pc {

inline constexpr std::uint16_t kPortPitChannel0 = 0x40;
inline constexpr std::uint16_t kPortPitControl = 0x43;
inline constexpr std::int64_t kPitHz = 1'193'182;

class Machine;

class Pit final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();

  // When the next IRQ 0 falls due, on the host's clock.
  Nanos next_tick() const { return next_tick_; }
  // Counts the ticks due by `now` and moves the schedule past them.
  std::int64_t take_ticks(Nanos now);
  // The count in effect (1 to 65536).
  std::uint32_t divisor() const { return divisor_; }

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  Nanos tick_time(std::int64_t k) const;
  void start(Nanos now);
  std::uint16_t count_at(Nanos now) const;

  Machine *machine_ = nullptr;
  std::uint32_t divisor_ = 65536;
  Nanos origin_ = 0;        // the moment the count was loaded
  std::int64_t ticks_ = 0;  // periods done since origin_
  Nanos next_tick_ = 0;
  std::uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
  bool high_next_ = false;   // of a two-byte write or read
  std::uint8_t low_ = 0;
  bool latched_ = false;
  std::uint16_t latch_ = 0;
  bool read_high_next_ = false;
};

}  // namespace pc
