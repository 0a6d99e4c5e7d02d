// What the PC's sound devices do, as events on the machine's clock, for a host that makes the
// sound (host/audio mixes them). Devices push on the program's thread; the host takes them from
// any thread. Nothing is kept until a host listens.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "clock.h"

namespace pc {

struct SoundEvent {
  enum Kind : std::uint8_t {
    kSpeaker,  // value: the square wave's Hz, 0 silent
    kOpl,      // reg: the FM chip's register (100h up: the OPL3's second set), value: its byte
    kDac,      // value: the sound card's 8-bit unsigned output level from `at` on
    kDacGain,  // value: the sound card's voice level through its mixer, 0 to 256
    kFmGain,   // value: the FM level through the mixer, 0 to 256
  };
  Nanos at;
  std::uint32_t value;
  std::uint16_t reg;
  Kind kind;
};

class SoundLog {
 public:
  void push(SoundEvent e) {
    if (!listening_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    if (events_.size() < kLimit) events_.push_back(e);
    sounded_.store(true, std::memory_order_relaxed);
  }
  // Appends the events since the last call, oldest first.
  void take(std::vector<SoundEvent> &into) {
    std::lock_guard lock(mutex_);
    into.insert(into.end(), events_.begin(), events_.end());
    events_.clear();
  }
  void listen(bool on) {
    listening_.store(on, std::memory_order_relaxed);
    if (on) return;
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  // Whether any event came since the host listened: the desktop opens its audio then.
  bool sounded() const { return sounded_.load(std::memory_order_relaxed); }
  void reset() {
    std::lock_guard lock(mutex_);
    events_.clear();
    sounded_.store(false, std::memory_order_relaxed);
  }

 private:
  // A host that stops taking loses what comes after this many (a few seconds of DMA samples).
  static constexpr std::size_t kLimit = 1 << 20;
  std::atomic<bool> listening_{false}, sounded_{false};
  std::mutex mutex_;
  std::vector<SoundEvent> events_;
};

}  // namespace pc
