#include "sound_audio.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// A mix that falls this far behind its place (the audio thread starved) jumps to it.
constexpr std::int64_t kLateSamples = Mixer::kRate / 20;

}  // namespace

SoundAudio::SoundAudio(pc::Host &clock, pc::SoundLog &log) : clock_(clock), log_(log) {
  log_.listen(true);
}

SoundAudio::~SoundAudio() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  log_.listen(false);
}

void SoundAudio::follow() {
  if (tried_ || !log_.sounded()) return;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return log_.listen(false);
  SDL_AudioSpec want{}, have{};
  want.freq = Mixer::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // under 6 ms: a note starts within a frame
  want.callback = fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return log_.listen(false);
  }
  rate_ = have.freq;
  buffer_ = have.samples;
  SDL_PauseAudioDevice(device_, 0);
}

void SoundAudio::make(std::int16_t *out, int samples) {
  events_.clear();
  log_.take(events_);
  mixer_.add(events_);
  const std::int64_t end = Mixer::sample_at(clock_.now() - kBehindNs);
  // The first call starts at its place, every sound before it applied at once; later calls go
  // on from the last sample, so that the stream has no gaps, unless it fell far behind.
  if (!started_ || mixer_.next_sample() + samples < end - kLateSamples)
    mixer_.skip_to(end - samples);
  started_ = true;
  samples_.clear();
  mixer_.render(mixer_.next_sample() + samples, samples_);
  std::memcpy(out, samples_.data(), samples_.size() * sizeof samples_[0]);
}

void SoundAudio::fill(void *self, Uint8 *stream, int len) {
  static_cast<SoundAudio *>(self)->make(reinterpret_cast<std::int16_t *>(stream), len / 2);
}

}  // namespace host
