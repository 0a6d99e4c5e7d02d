#include "display.h"

namespace pc {

bool Display::publish(const ScreenState &s, std::int64_t frame, Nanos at) {
  std::lock_guard lock(mutex_);
  frame_ = frame;
  if (serial_ != 0 && s == state_) return false;
  state_ = s;
  at_ = at;
  ++serial_;
  return true;
}

bool Display::differs(const ScreenState &s) const {
  std::lock_guard lock(mutex_);
  return serial_ == 0 || !(s == state_);
}

bool Display::take(ScreenState &out, std::int64_t &frame, std::uint64_t &seen, Nanos *at) const {
  std::lock_guard lock(mutex_);
  if (serial_ == seen) return false;
  out = state_;
  frame = frame_;
  if (at) *at = at_;
  seen = serial_;
  return true;
}

void Display::reset() {
  std::lock_guard lock(mutex_);
  state_ = ScreenState{};
  frame_ = -1;
  at_ = 0;
  serial_ = 0;
}

}  // namespace pc
