/*
 * Turns timed sound events into 16-bit samples. add() queues events, render() and skip_to() apply
 * those whose time has come, and render() mixes FM, speaker and DAC from the levels they left.
 * first_ and fm_next_ index the same queue, so trimming it must move both.
 */
#include "mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

void Mixer::add(const std::vector<pc::SoundEvent> &events) {
  // Applied events go only once they number over 4096 and fill over half the queue, so few events
  // are moved for each one dropped.
  if (first_ > 4096 && first_ * 2 > pending_.size()) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(first_));
    // fm_next_ may lag behind first_; the min keeps the unsigned index from wrapping.
    fm_next_ -= std::min(fm_next_, first_);
    first_ = 0;
  }
  pending_.insert(pending_.end(), events.begin(), events.end());
}

void Mixer::apply(const pc::SoundEvent &e) {
  switch (e.kind) {
    case pc::SoundEvent::kSpeaker:
      speaker_hz_ = e.value;
      break;
    case pc::SoundEvent::kOpl:
      opl_.write(e.reg, static_cast<std::uint8_t>(e.value));
      opl_used_ = true;
      break;
    case pc::SoundEvent::kDac:
      dac_ = static_cast<int>(e.value) - 128;
      break;
    case pc::SoundEvent::kDacGain:
      dac_gain_ = e.value;
      break;
    case pc::SoundEvent::kFmGain:
      fm_gain_ = e.value;
      break;
  }
}

void Mixer::apply_due(pc::Nanos t) {
  while (first_ < pending_.size() && pending_[first_].at <= t) apply(pending_[first_++]);
}

void Mixer::skip_to(std::int64_t n) {
  if (n <= next_) return;
  apply_due(time_of(n));
  next_ = n;
}

std::int64_t Mixer::next_fm_sample() {
  fm_next_ = std::max(fm_next_, first_);
  while (fm_next_ < pending_.size() && pending_[fm_next_].kind != pc::SoundEvent::kOpl &&
         pending_[fm_next_].kind != pc::SoundEvent::kFmGain)
    ++fm_next_;
  if (fm_next_ == pending_.size()) return INT64_MAX;
  const pc::Nanos at = pending_[fm_next_].at;
  const std::int64_t n = sample_at(at);
  // Both conversions round down: an event at 30 000 ns gives n = 1, whose time of 22 675 ns is too
  // early, so sample 2 is returned.
  return time_of(n) < at ? n + 1 : n;
}

// The chip makes its samples in runs up to its next register write; the speaker and the sound
// card's levels change at any sample.
void Mixer::render(std::int64_t end, std::vector<std::int16_t> &out) {
  out.reserve(out.size() + static_cast<std::size_t>(std::max<std::int64_t>(0, end - next_)));
  while (next_ < end) {
    apply_due(time_of(next_));
    const std::int64_t run_end =
        std::min<std::int64_t>({end, std::max(next_ + 1, next_fm_sample()), next_ + 1024});
    const auto run = static_cast<std::size_t>(run_end - next_);
    fm_.assign(run, 0);
    if (opl_used_) opl_.generate(fm_.data(), run);
    // Read once a run: next_fm_sample() also stops at gain events, so none falls inside it.
    const int fm_gain = static_cast<int>(fm_gain_);
    for (std::size_t i = 0; i < run; ++i, ++next_) {
      if (i) apply_due(time_of(next_));
      int mix = fm_[i] * fm_gain / 256 + dac_ * 128 * static_cast<int>(dac_gain_) / 256;
      if (speaker_hz_ != 0) {
        mix += speaker_phase_ < 0.5 ? 6000 : -6000;
        speaker_phase_ += static_cast<double>(speaker_hz_) / kRate;
        speaker_phase_ -= std::floor(speaker_phase_);
      }
      out.push_back(static_cast<std::int16_t>(std::clamp(mix, -32768, 32767)));
    }
  }
}

}  // namespace host
