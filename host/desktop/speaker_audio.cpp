/*
 * Turns the frequency given on the window's thread into a square wave made on SDL's audio thread:
 * follow() stores it in an atomic, and fill() reads it once for each buffer.
 */
#include "speaker_audio.h"

#include <cmath>
#include <cstdio>

namespace host {

SpeakerAudio::~SpeakerAudio() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SpeakerAudio::follow(std::uint32_t hz) {
  hz_.store(hz, std::memory_order_relaxed);
  if (hz == 0 || tried_) return;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: a note starts and stops within a frame or so
  want.callback = fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The device opens paused, so the rate is in place before fill() first divides by it.
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

void SpeakerAudio::fill(void *self, Uint8 *stream, int len) {
  auto *a = static_cast<SpeakerAudio *>(self);
  auto *out = reinterpret_cast<Sint16 *>(stream);
  const int samples = len / 2;
  const std::uint32_t hz = a->hz_.load(std::memory_order_relaxed);
  const double step = static_cast<double>(hz) / a->rate_;
  for (int i = 0; i < samples; ++i) {
    out[i] = hz == 0 ? 0 : a->phase_ < 0.5 ? 6000 : -6000;
    // The phase carries over from buffer to buffer, so a new pitch starts without a jump. At 441
    // Hz and a rate of 44100 a step is 0.01: about 50 samples high, then 50 low.
    a->phase_ = std::fmod(a->phase_ + step, 1.0);
  }
}

}  // namespace host
