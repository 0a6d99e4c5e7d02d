// The keyboard controller: data port 60h and status port 64h. Bytes from the host wait in the
// keyboard's own 16-byte buffer; one at a time moves into the output buffer, raising IRQ 1, and
// the next follows once the program has read port 60h. A burst beyond the buffer is dropped, as
// the keyboard drops it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "device.h"
#include "poll_pacer.h"

namespace pc {

inline constexpr std::uint16_t kPortKeyboardData = 0x60;
inline constexpr std::uint16_t kPortKeyboardStatus = 0x64;
inline constexpr std::size_t kKeyboardBuffer = 16;

class Machine;
class Pic;

class KeyboardController final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();
  // Host side, any thread; false when the byte was dropped.
  bool receive(std::uint8_t byte);
  // Program's thread: moves the next byte into an empty output buffer and raises IRQ 1.
  void latch_next();
  bool waiting() const { return count_.load(std::memory_order_acquire) != 0; }
  std::uint8_t data() const { return data_; }

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t, std::uint8_t) override {}

 private:
  Machine *machine_ = nullptr;
  Pic *pic_ = nullptr;
  PollPacer pacer_{1000};  // of a program that polls the ports instead of taking IRQ 1
  std::mutex mutex_;
  std::uint8_t queue_[kKeyboardBuffer] = {};
  std::size_t head_ = 0;
  std::atomic<std::size_t> count_{0};
  std::uint8_t data_ = 0;
  bool full_ = false;  // the output buffer holds a byte not yet read
};

}  // namespace pc
