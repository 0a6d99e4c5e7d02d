// The FM music chip (an OPL3, which plays OPL2 music as it is until a program sets its new
// mode): index and data ports at 388h/389h and, for its second register set, 38Ah/38Bh; the
// sound card's mirror at 228h/229h. The device keeps the status and both timers, which programs
// poll to find the card; every other register write goes out on the sound log, and the host
// synthesises it.
#pragma once

#include <cstdint>

#include "clock.h"
#include "device.h"
#include "poll_pacer.h"

namespace pc {

inline constexpr std::uint16_t kPortOpl = 0x388;
inline constexpr std::uint16_t kPortOplMirror = 0x228;

class Machine;

class Opl final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  struct Timer {
    Nanos unit;              // 80 us for timer 1, 320 us for timer 2
    std::uint8_t count = 0;  // the preset it counts up from to 256
    bool running = false;
    Nanos started = 0;
    std::int64_t seen = 0;  // overflows already looked at
  };
  // Sets the flags of the overflows up to now, under the masks as they were.
  void look(Nanos now);
  void control(std::uint8_t value, Nanos now);
  // When an unmasked timer next overflows, or kForever.
  Nanos next_overflow() const;

  Machine *machine_ = nullptr;
  std::uint16_t index_ = 0;
  Timer timers_[2] = {{80'000}, {320'000}};
  std::uint8_t masks_ = 0;  // register 4's bits 6 (timer 1) and 5 (timer 2)
  std::uint8_t flags_ = 0;  // status bits 6 and 5
  // A program that reads the status over and over to wait (for a timer, or a few microseconds
  // as the bus's slowness gave) moves a virtual clock on.
  PollPacer pacer_{16};
};

}  // namespace pc
