/*
 * Follows the writes to PIT channel 2 and port 61h and works out from them the tone that sounds.
 * out() gathers the count and the two control bits, and update() turns them into a frequency,
 * which is published in an atomic and logged only when it differs. The mutex guards the log alone,
 * since another thread may take it.
 */
#include "speaker.h"

#include <utility>

#include "machine.h"
#include "pit.h"

namespace pc {

void Speaker::install(Machine &m, PortDevice &pit) {
  // Must be set before reset(), which reads the host's clock through it.
  machine_ = &m;
  pit_ = &pit;
  reset();
  m.map_ports(kPortPitChannel2, kPortPitChannel2, this);
  m.map_ports(kPortPitControl, kPortPitControl, this);
  m.map_ports(kPortSystemControl, kPortSystemControl, this);
}

void Speaker::reset() {
  divisor_ = 65536;
  access_ = 3;
  high_next_ = false;
  control_ = 0;
  origin_ = machine_->host().now();
  hz_.store(0, std::memory_order_relaxed);
  std::lock_guard lock(mutex_);
  log_.clear();
}

std::vector<Tone> Speaker::take_log() {
  std::lock_guard lock(mutex_);
  return std::exchange(log_, {});
}

void Speaker::update() {
  // Sounds only with both gate and speaker bits set; a fraction of a Hz is dropped.
  const std::uint32_t hz = (control_ & 3) == 3 ? static_cast<std::uint32_t>(kPitHz / divisor_) : 0;
  if (hz == hz_.load(std::memory_order_relaxed)) return;
  hz_.store(hz, std::memory_order_relaxed);
  const Nanos now = machine_->host().now();
  machine_->sound.push({now, hz, 0, SoundEvent::kSpeaker});
  std::lock_guard lock(mutex_);
  if (log_.size() < kLogLimit) log_.push_back({now, hz});
}

// Port 61h reads back its bits, with channel 2's output in bit 5, as programs that time with it
// expect.
std::uint8_t Speaker::in(std::uint16_t port) {
  if (port == kPortPitControl) return pit_->in(port);
  if (port != kPortSystemControl) return 0xFF;
  const Nanos elapsed = machine_->host().now() - origin_;
  // At the PIT's 1.19 MHz the product would overflow 64 bits after about two hours, hence the
  // wider type.
  const auto clocks =
      static_cast<std::uint64_t>(static_cast<__int128>(elapsed) * kPitHz / 1'000'000'000);
  // High for the first half of each period, counted from the load of the count.
  const bool high = (control_ & 1) && clocks % divisor_ < divisor_ / 2;
  return static_cast<std::uint8_t>(control_ | (high ? 0x20 : 0));
}

void Speaker::out(std::uint16_t port, std::uint8_t value) {
  if (port == kPortPitControl) {
    if ((value >> 6) != 2) return pit_->out(port, value);
    // B6h, for example, selects channel 2 with access 3. Access 0 is the latch command, which
    // leaves the mode as it was.
    if (const std::uint8_t access = (value >> 4) & 3; access != 0) access_ = access;
    high_next_ = false;
    return;
  }
  if (port == kPortSystemControl) {
    control_ = value & 3;
    update();
    return;
  }
  // The old divisor stays in force until the high byte comes, so no tone is made from half a
  // count.
  if (access_ == 3 && !high_next_) {
    low_ = value;
    high_next_ = true;
    return;
  }
  const std::uint16_t count = access_ == 3   ? static_cast<std::uint16_t>(value << 8 | low_)
                              : access_ == 1 ? value
                                             : static_cast<std::uint16_t>(value << 8);
  high_next_ = false;
  // A count of 0 stands for 65536, which also keeps the divisions by it valid.
  divisor_ = count == 0 ? 65536 : count;
  origin_ = machine_->host().now();
  update();
}

}  // namespace pc
