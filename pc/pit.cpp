/*
 * Derives timer ticks and counter reads from the host's clock instead of stepping a counter.
 * Control-port writes choose the byte access or latch the count; data writes assemble a divisor,
 * whose last byte restarts the period and tells the machine. take_ticks then consumes the periods
 * that have elapsed.
 */
#include "pit.h"

#include "machine.h"

namespace pc {

void Pit::install(Machine &m) {
  // Set first, since reset reads the host's clock through it.
  machine_ = &m;
  reset();
  m.map_ports(kPortPitChannel0, kPortPitControl, this);
}

void Pit::reset() {
  divisor_ = 65536;
  access_ = 3;
  high_next_ = read_high_next_ = latched_ = false;
  start(machine_->host().now());
}

// Exact to the nanosecond however long it runs: the k-th period ends at origin + k * divisor
// clocks of 1 193 182 Hz.
Nanos Pit::tick_time(std::int64_t k) const {
  const __int128 clocks = static_cast<__int128>(k) * divisor_;
  // Rounded up, so count_at has already wrapped when a tick falls due; 128 bits because clocks
  // times 10^9 would overflow 64 after about two hours.
  return origin_ + static_cast<Nanos>((clocks * 1'000'000'000 + kPitHz - 1) / kPitHz);
}

void Pit::start(Nanos now) {
  origin_ = now;
  ticks_ = 0;
  next_tick_ = tick_time(1);
}

std::int64_t Pit::take_ticks(Nanos now) {
  std::int64_t n = 0;
  while (next_tick_ <= now) {
    ++n;
    next_tick_ = tick_time(++ticks_ + 1);
  }
  return n;
}

std::uint16_t Pit::count_at(Nanos now) const {
  const __int128 clocks = static_cast<__int128>(now - origin_) * kPitHz / 1'000'000'000;
  // Runs from divisor_ down to 1: with a divisor of 100, 250 clocks leave 50.
  const auto left = static_cast<std::uint32_t>(divisor_ - clocks % divisor_);
  return static_cast<std::uint16_t>(left);  // 65536 reads as 0, as on the chip
}

std::uint8_t Pit::in(std::uint16_t port) {
  if (port != kPortPitChannel0) return 0xFF;
  const std::uint16_t v = latched_ ? latch_ : count_at(machine_->host().now());
  std::uint8_t byte;
  if (access_ == 1) {
    byte = static_cast<std::uint8_t>(v);
    latched_ = false;
  } else if (access_ == 2) {
    byte = static_cast<std::uint8_t>(v >> 8);
    latched_ = false;
  } else {
    // Without a latch the two halves come from separate live counts.
    byte = static_cast<std::uint8_t>(read_high_next_ ? v >> 8 : v);
    if (read_high_next_) latched_ = false;
    read_high_next_ = !read_high_next_;
  }
  return byte;
}

void Pit::out(std::uint16_t port, std::uint8_t value) {
  if (port == kPortPitControl) {
    if ((value >> 6) != 0) return;  // channels 1 and 2 are not modelled here
    const std::uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch
      // A second latch before the first is read out keeps the older count.
      if (!latched_) latch_ = count_at(machine_->host().now());
      latched_ = true;
      read_high_next_ = false;
      return;
    }
    access_ = access;
    high_next_ = read_high_next_ = latched_ = false;
    return;
  }
  if (port != kPortPitChannel0) return;
  std::uint16_t count;
  if (access_ == 3 && !high_next_) {
    low_ = value;
    high_next_ = true;
    return;
  }
  if (access_ == 3)
    count = static_cast<std::uint16_t>(value << 8 | low_);
  else if (access_ == 1)
    count = value;
  else
    count = static_cast<std::uint16_t>(value << 8);
  high_next_ = false;
  // Modes 2 and 3 both raise one interrupt per period; a full count restarts the period.
  divisor_ = count == 0 ? 65536 : count;
  // Needs the new divisor_ in place, as next_tick_ is computed from it.
  start(machine_->host().now());
  machine_->schedule_changed();
}

}  // namespace pc
