/*
 * Holds the newest screen state behind one mutex: publish() swaps buffers in, and take() copies
 * the state out when its serial differs from the caller's.
 */
#include "display.h"

namespace pc {

bool Display::publish(std::unique_ptr<ScreenState> &s, std::int64_t frame, Nanos at,
                      bool if_changed) {
  std::lock_guard lock(mutex_);
  // Serial 0 means nothing is published yet, so a first state equal to the blank one still counts.
  if (serial_ != 0 && *s == *state_) {
    if (!if_changed) frame_ = frame;
    return false;
  }
  std::swap(s, state_);
  frame_ = frame;
  at_ = at;
  ++serial_;
  return true;
}

bool Display::take(ScreenState &out, std::int64_t &frame, std::uint64_t &seen, Nanos *at) const {
  std::lock_guard lock(mutex_);
  if (serial_ == seen) return false;
  state_->copy_to(out);
  frame = frame_;
  if (at) *at = at_;
  seen = serial_;
  return true;
}

void Display::reset() {
  std::lock_guard lock(mutex_);
  *state_ = ScreenState{};
  frame_ = -1;
  at_ = 0;
  serial_ = 0;
}

}  // namespace pc
