// The PC's sound as one stream: the speaker's square wave, the FM chip synthesised from its
// register writes, and the sound card's output levels, mixed at 44 100 Hz mono on the machine's
// clock. Sample n stands for the moment n / kRate seconds on that clock.
//
// The FM chip is libadplug's OPL3 emulator from DOSBox (woodyopl.h): the one DOS games have been
// heard through for two decades, OPL2 music included (an OPL3 plays it as such until its new
// mode is set), and it works only for the operators that sound, a run of samples at a time
// (as long as no register changes).
// The library's Nuked OPL3 follows the die cycle by cycle but costs three times as much, a
// few percent of a core at any load (bench/sound_bench.cpp), over the audio path's 1%; Ken
// Silverman's is an OPL2 only and MAME's likewise. In the browser the chip is silent (fm_chip.h).
#pragma once

#include <cstdint>
#include <vector>

#include "fm_chip.h"
#include "pc/sound_log.h"

namespace host {

class Mixer {
 public:
  static constexpr int kRate = 44100;

  Mixer() = default;
  Mixer(const Mixer &) = delete;
  Mixer &operator=(const Mixer &) = delete;

  static pc::Nanos time_of(std::int64_t sample) {
    return static_cast<pc::Nanos>(static_cast<__int128>(sample) * 1'000'000'000 / kRate);
  }
  static std::int64_t sample_at(pc::Nanos t) {
    return static_cast<std::int64_t>(static_cast<__int128>(t) * kRate / 1'000'000'000);
  }

  // Events to play, oldest first, none before those already given.
  void add(const std::vector<pc::SoundEvent> &events);
  // Appends the samples from the last one made up to (not including) `end`.
  void render(std::int64_t end, std::vector<std::int16_t> &out);
  // Moves on to sample `n` without making what lies between (events in it still apply).
  void skip_to(std::int64_t n);
  std::int64_t next_sample() const { return next_; }

 private:
  void apply(const pc::SoundEvent &e);
  void apply_due(pc::Nanos t);
  // The first sample at or after the next pending event of the FM chip.
  std::int64_t next_fm_sample();

  FmChip opl_{kRate};
  bool opl_used_ = false;         // no synthesis until a program writes the chip
  std::vector<std::int16_t> fm_;  // a run of its samples
  std::vector<pc::SoundEvent> pending_;
  std::size_t first_ = 0;    // of pending_ not yet applied
  std::size_t fm_next_ = 0;  // of pending_, where to look for the next FM event
  std::int64_t next_ = 0;
  std::uint32_t speaker_hz_ = 0;
  double speaker_phase_ = 0;
  int dac_ = 0;  // signed level of the sound card's output
  std::uint32_t dac_gain_ = 0, fm_gain_ = 256;
};

}  // namespace host
