// The system's own keyboard handling: the initial vector 9, which turns scan codes into
// characters in a BIOS-style buffer, and the BIOS keyboard service (interrupt 16h) that reads it.
#pragma once

#include <cstdint>

#include "interrupts.h"
#include "poll_pacer.h"

namespace pc {

class Machine;

class BiosKeyboard {
 public:
  // Power-on: an empty buffer, and the handler and service as vectors 9 and 16h.
  void install(Machine &m);
  // One byte from port 60h: keeps the shift and lock states and buffers the key it makes.
  void scan_code(std::uint8_t byte);
  bool empty() const;
  // Keys hold the scan code in the high byte and the character in the low byte.
  std::uint16_t peek() const;
  std::uint16_t pop();

  // The routine that the vector table holds for interrupt 9 at power-on.
  static void isr();
  // Interrupt 16h.
  static void service();

 private:
  bool push(std::uint16_t key);
  static std::uint16_t plain(std::uint16_t key);
  void take(std::uint8_t byte);
  std::uint8_t shift_flags() const;
  std::uint8_t extended_flags() const;
  bool extended_ = false;  // an E0h prefix came last
  bool shift_l_ = false, shift_r_ = false, ctrl_ = false, alt_ = false;
  bool ctrl_l_ = false, ctrl_r_ = false, alt_l_ = false, alt_r_ = false;
  bool caps_ = false, num_ = false, scroll_ = false, insert_ = false;
  bool caps_down_ = false, num_down_ = false, scroll_down_ = false;
  PollPacer pacer_{32};  // of "is a key waiting?"
};

}  // namespace pc
