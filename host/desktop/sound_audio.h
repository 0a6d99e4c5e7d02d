// The PC's sound through SDL's audio: the mix of the speaker, the FM chip and the sound card
// (host/audio), made on SDL's audio thread from the machine's sound log a few milliseconds
// behind the machine's clock. The device is opened when the machine first sounds, so that
// programs that never do pay nothing; where there is no audio device, the PC stays silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/audio/mixer.h"
#include "pc/clock.h"
#include "pc/sound_log.h"

namespace host {

class SoundAudio {
 public:
  // `clock`: the machine's, whose now() any thread may call.
  SoundAudio(pc::Host &clock, pc::SoundLog &log);
  ~SoundAudio();
  SoundAudio(const SoundAudio &) = delete;
  SoundAudio &operator=(const SoundAudio &) = delete;

  // Called on the window's thread: opens the device at the first sound.
  void follow();
  // How far behind the machine's clock the mix runs, and the device's buffer: the latency
  // from a register write to its sound, before what the system's own audio adds.
  static constexpr pc::Nanos kBehindNs = 3'000'000;
  int buffer_samples() const { return buffer_; }
  int rate() const { return rate_; }

  // The audio thread's work for `samples` more samples ending near now - kBehindNs; public
  // for the benchmark, which runs it without a device.
  void make(std::int16_t *out, int samples);

 private:
  static void fill(void *self, Uint8 *stream, int len);

  pc::Host &clock_;
  pc::SoundLog &log_;
  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int rate_ = 0, buffer_ = 0;
  // The audio thread's alone once the device runs.
  Mixer mixer_;
  bool started_ = false;
  std::vector<pc::SoundEvent> events_;
  std::vector<std::int16_t> samples_;
};

}  // namespace host
