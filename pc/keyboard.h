// The keyboard controller (data port 60h) and the master interrupt controller (ports 20h, 21h).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

namespace pc {

inline constexpr std::uint16_t kPortKeyboardData = 0x60;
inline constexpr std::uint16_t kPortPicCommand = 0x20;
inline constexpr std::uint16_t kPortPicMask = 0x21;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;

// Bytes from the host queue up here, in the order received; each becomes one IRQ 1.
class KeyboardController {
 public:
  void reset();
  void receive(std::uint8_t byte);  // host side, any thread
  bool pending() const { return pending_.load(std::memory_order_acquire); }
  // Moves the next queued byte into the data port; false when the queue is empty.
  bool latch_next();
  std::uint8_t data() const { return data_; }

 private:
  std::mutex mutex_;
  std::deque<std::uint8_t> queue_;
  std::atomic<bool> pending_{false};
  std::uint8_t data_ = 0;
};

class Pic {
 public:
  void reset() { irq1_in_service = false, mask = 0; }
  void write_command(std::uint8_t v) {
    if (v == kEndOfInterrupt) irq1_in_service = false;
  }
  bool irq1_in_service = false;
  std::uint8_t mask = 0;  // bit 1 masks the keyboard
};

}  // namespace pc
