// The PC speaker: PIT channel 2 (port 42h, programmed through 43h) as a square wave, gated by
// bit 0 of port 61h and switched onto the speaker by bit 1. The tone it plays is readable from
// any thread (the desktop's audio), and every change is logged with its time on the PC's clock
// (the headless host records it).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "clock.h"
#include "device.h"

namespace pc {

inline constexpr std::uint16_t kPortPitChannel2 = 0x42;
inline constexpr std::uint16_t kPortSystemControl = 0x61;

struct Tone {
  Nanos at;
  std::uint32_t hz;  // 0: silent

  bool operator==(const Tone &) const = default;
};

class Machine;

class Speaker final : public PortDevice {
 public:
  // After the PIT: the speaker takes 42h, 61h and the control port 43h, whose words for other
  // channels it passes on to `pit`.
  void install(Machine &m, PortDevice &pit);
  void reset();
  // The square wave's frequency while the speaker sounds, else 0.
  std::uint32_t frequency() const { return hz_.load(std::memory_order_relaxed); }
  // The changes since the last call, oldest first.
  std::vector<Tone> take_log();

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  void update();

  // A program that plays for hours keeps no more than this many changes unread.
  static constexpr std::size_t kLogLimit = 1 << 16;

  Machine *machine_ = nullptr;
  PortDevice *pit_ = nullptr;
  std::uint32_t divisor_ = 65536;
  std::uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
  bool high_next_ = false;
  std::uint8_t low_ = 0;
  std::uint8_t control_ = 0;  // port 61h's bits 0 (gate) and 1 (speaker on)
  Nanos origin_ = 0;          // when the count was loaded
  std::atomic<std::uint32_t> hz_{0};
  std::mutex mutex_;
  std::vector<Tone> log_;
};

}  // namespace pc
