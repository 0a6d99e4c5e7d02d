/*
 * Host bytes queue in a ring under the mutex, and latch_next moves one at a time into the output
 * buffer, raising IRQ 1. Reading the data port empties that buffer and requests another service
 * pass, which latches the next byte.
 */
#include "keyboard.h"

#include "cpu.h"
#include "machine.h"

namespace pc {

void KeyboardController::install(Machine &m) {
  machine_ = &m;
  pic_ = &m.pic;
  reset();
  m.map_ports(kPortKeyboardData, kPortKeyboardData, this);
  m.map_ports(kPortKeyboardStatus, kPortKeyboardStatus, this);
}

void KeyboardController::reset() {
  std::lock_guard lock(mutex_);
  head_ = 0;
  count_.store(0, std::memory_order_release);
  data_ = 0;
  full_ = false;
  pacer_.reset();
}

bool KeyboardController::receive(std::uint8_t byte) {
  {
    std::lock_guard lock(mutex_);
    const std::size_t n = count_.load(std::memory_order_relaxed);
    if (n == kKeyboardBuffer) return false;
    // With head_ 14 and 3 bytes waiting, the slot is 17 % 16 = 1.
    queue_[(head_ + n) % kKeyboardBuffer] = byte;
    count_.store(n + 1, std::memory_order_release);
  }
  // Kicked after the lock is released, since latch_next takes the same mutex.
  cpu::kick();
  return true;
}

void KeyboardController::latch_next() {
  if (full_ || !waiting()) return;
  {
    std::lock_guard lock(mutex_);
    data_ = queue_[head_];
    head_ = (head_ + 1) % kKeyboardBuffer;
    count_.store(count_.load(std::memory_order_relaxed) - 1, std::memory_order_release);
  }
  full_ = true;
  pic_->raise(1);
}

std::uint8_t KeyboardController::in(std::uint16_t port) {
  const Nanos own = machine_->poll_begin();
  // Port, full_ and data_ occupy separate bits: 60h, full, 1Eh gives C11Eh.
  if (pacer_.spinning(port << 9 | full_ << 8 | data_, own)) {
    machine_->wait(machine_->host().now() + kFrameNs, true, false, true);
    // The wait may have latched a byte, so the state is computed afresh.
    pacer_.changed(port << 9 | full_ << 8 | data_);
  }
  machine_->poll_end();
  if (port == kPortKeyboardStatus) return full_ ? 0x1D : 0x1C;  // bit 0: output buffer full
  // data_ stays, so reading again before the next latch returns the same byte.
  full_ = false;
  // The next byte follows at this access's exit.
  if (waiting()) cpu::attention.store(true, std::memory_order_relaxed);
  return data_;
}

}  // namespace pc
