// The PC speaker through SDL's audio: a square wave of the speaker's frequency. The device is
// opened when the speaker first sounds, so that programs that never use it pay nothing; where
// there is no audio device, the speaker stays silent.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace host {

class SpeakerAudio {
 public:
  SpeakerAudio() = default;
  ~SpeakerAudio();
  SpeakerAudio(const SpeakerAudio &) = delete;
  SpeakerAudio &operator=(const SpeakerAudio &) = delete;

  // Called on the window's thread with the speaker's frequency (0: silent).
  void follow(std::uint32_t hz);

 private:
  static void fill(void *self, Uint8 *stream, int len);

  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false;
  int rate_ = 0;
  std::atomic<std::uint32_t> hz_{0};
  double phase_ = 0;  // of the wave, in periods; the audio thread's alone
};

}  // namespace host
