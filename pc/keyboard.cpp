#include "keyboard.h"

namespace pc {

void KeyboardController::reset() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  pending_.store(false, std::memory_order_release);
  data_ = 0;
}

void KeyboardController::receive(std::uint8_t byte) {
  std::lock_guard lock(mutex_);
  queue_.push_back(byte);
  pending_.store(true, std::memory_order_release);
}

bool KeyboardController::latch_next() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  data_ = queue_.front();
  queue_.pop_front();
  pending_.store(!queue_.empty(), std::memory_order_release);
  return true;
}

}  // namespace pc
