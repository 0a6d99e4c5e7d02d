#include "opl.h"

#include <algorithm>

#include "machine.h"

namespace pc {
namespace {

constexpr std::uint8_t kFlagBits[2] = {0x40, 0x20};
// What a spinning read of the status waits for with no timer to wait for.
constexpr Nanos kIdleReadNs = 100'000;

}  // namespace

void Opl::install(Machine &m) {
  machine_ = &m;
  reset();
  m.map_ports(kPortOpl, kPortOpl + 3, this);
  m.map_ports(kPortOplMirror, kPortOplMirror + 1, this);
}

void Opl::reset() {
  index_ = 0;
  pacer_.reset();
  for (Timer &t : timers_) t.count = 0, t.running = false, t.seen = 0;
  masks_ = flags_ = 0;
}

void Opl::look(Nanos now) {
  for (int i = 0; i < 2; ++i) {
    Timer &t = timers_[i];
    if (!t.running) continue;
    const std::int64_t overflows = (now - t.started) / ((256 - t.count) * t.unit);
    if (overflows > t.seen && !(masks_ & kFlagBits[i])) flags_ |= kFlagBits[i];
    t.seen = overflows;
  }
}

// Register 4: bit 7 clears the flags and does nothing else; otherwise the masks and the start
// bits (1 for timer 1, 2 for timer 2), a timer counting from its preset from the moment it starts.
void Opl::control(std::uint8_t value, Nanos now) {
  look(now);
  if (value & 0x80) {
    flags_ = 0;
    return;
  }
  masks_ = value & 0x60;
  for (int i = 0; i < 2; ++i) {
    Timer &t = timers_[i];
    const bool start = value & (1 << i);
    if (start && !t.running) t.started = now, t.seen = 0;
    t.running = start;
  }
}

Nanos Opl::next_overflow() const {
  Nanos next = kForever;
  for (int i = 0; i < 2; ++i) {
    const Timer &t = timers_[i];
    if (t.running && !(masks_ & kFlagBits[i]))
      next = std::min(next, t.started + (t.seen + 1) * (256 - t.count) * t.unit);
  }
  return next;
}

// Only the first index port reads: the status, bit 7 when an unmasked flag is up. Its low bits
// are clear, as an OPL3's are (an OPL2 has 6 there).
std::uint8_t Opl::in(std::uint16_t port) {
  if (port != kPortOpl && port != kPortOplMirror) return 0xFF;
  const Nanos own = machine_->poll_begin();
  Nanos now = machine_->host().now();
  look(now);
  if (pacer_.spinning(flags_, own)) {
    const Nanos next = next_overflow();
    machine_->wait(next == kForever ? now + kIdleReadNs : next, false);
    now = machine_->host().now();
    look(now);
    pacer_.changed(flags_);
  }
  machine_->poll_end();
  return static_cast<std::uint8_t>(flags_ ? 0x80 | flags_ : 0);
}

void Opl::out(std::uint16_t port, std::uint8_t value) {
  const std::uint16_t set = port == kPortOpl + 2 || port == kPortOpl + 3 ? 0x100 : 0;
  if ((port & 1) == 0) {
    index_ = static_cast<std::uint16_t>(set | value);
    return;
  }
  const Nanos now = machine_->host().now();
  switch (index_) {
    case 0x02:
      timers_[0].count = value;
      return;
    case 0x03:
      timers_[1].count = value;
      return;
    case 0x04:
      return control(value, now);
    default:
      break;
  }
  machine_->sound.push({now, value, index_, SoundEvent::kOpl});
}

}  // namespace pc
