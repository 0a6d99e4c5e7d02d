#include "mixer.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <adplug/nukedopl.h>
}

namespace host {

struct Mixer::Chip {
  opl3_chip chip;
};

Mixer::Mixer() : opl_(std::make_unique<Chip>()) {
  OPL3_Reset(&opl_->chip, kRate);
}

Mixer::~Mixer() = default;

void Mixer::add(const std::vector<pc::SoundEvent> &events) {
  if (first_ > 4096 && first_ * 2 > pending_.size()) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(first_));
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
      OPL3_WriteReg(&opl_->chip, e.reg, static_cast<Bit8u>(e.value));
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

void Mixer::render(std::int64_t end, std::vector<std::int16_t> &out) {
  out.reserve(out.size() + static_cast<std::size_t>(std::max<std::int64_t>(0, end - next_)));
  for (; next_ < end; ++next_) {
    apply_due(time_of(next_));
    int mix = 0;
    if (speaker_hz_ != 0) {
      mix += speaker_phase_ < 0.5 ? 6000 : -6000;
      speaker_phase_ += static_cast<double>(speaker_hz_) / kRate;
      speaker_phase_ -= std::floor(speaker_phase_);
    }
    if (opl_used_) {
      Bit16s lr[2];
      OPL3_GenerateResampled(&opl_->chip, lr);
      mix += (lr[0] + lr[1]) / 2 * static_cast<int>(fm_gain_) / 256;
    }
    mix += dac_ * 128 * static_cast<int>(dac_gain_) / 256;
    out.push_back(static_cast<std::int16_t>(std::clamp(mix, -32768, 32767)));
  }
}

}  // namespace host
