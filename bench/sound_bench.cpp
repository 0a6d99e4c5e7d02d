// The sound path as the desktop host runs it (host/desktop/sound_audio.h):
//   - its CPU while a program plays FM music on all nine channels (a new note on each every
//     eighth of a second) and a DMA stream of 22 050 Hz at once: the events through the
//     machine's sound log, taken and mixed 256 samples at a time as SDL's callback does
//     (target: at most 1% of a core);
//   - the latency from an FM key-on written on the machine's clock to its first sound, through
//     an SDL audio device: the time from the write to the callback that mixes it, the sample's
//     place in that buffer, and one buffer more, which the device plays first (target: at most
//     30 ms). What the system's own mixer adds after SDL is not seen from here.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/audio/mixer.h"
#include "host/desktop/sound_audio.h"
#include "pc/sound_log.h"

namespace {

using Clock = std::chrono::steady_clock;

class SteadyHost final : public pc::Host {
 public:
  pc::Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  }
  bool wait(pc::Nanos) override { return false; }

 private:
  const Clock::time_point start_ = Clock::now();
};

double thread_cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void opl(pc::SoundLog &log, pc::Nanos at, int reg, int value) {
  log.push({at, static_cast<std::uint32_t>(value), static_cast<std::uint16_t>(reg),
            pc::SoundEvent::kOpl});
}

// One operator pair of a plain instrument on each of the nine channels.
void instruments(pc::SoundLog &log, pc::Nanos at) {
  static constexpr int kOperator[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
  for (int ch = 0; ch < 9; ++ch) {
    const int op = kOperator[ch];
    for (int o : {op, op + 3}) {
      opl(log, at, 0x20 + o, 0x01);
      opl(log, at, 0x40 + o, o == op ? 0x10 : 0x00);
      opl(log, at, 0x60 + o, 0xF2);
      opl(log, at, 0x80 + o, 0x54);
    }
    opl(log, at, 0xC0 + ch, 0x06);
  }
}

void key(pc::SoundLog &log, pc::Nanos at, int ch, int fnum, bool on) {
  opl(log, at, 0xA0 + ch, fnum & 0xFF);
  opl(log, at, 0xB0 + ch, (on ? 0x20 : 0) | 4 << 2 | fnum >> 8);
}

// One second of the machine's sound per iteration, the clock being the events' own.
void BM_MixFmAndDma(benchmark::State &state) {
  pc::SoundLog log;
  log.listen(true);
  host::Mixer mixer;
  std::vector<pc::SoundEvent> events;
  std::vector<std::int16_t> samples;
  instruments(log, 0);
  log.push({0, 256, 0, pc::SoundEvent::kDacGain});
  pc::Nanos t = 0;
  std::uint32_t noise = 1;
  std::int64_t note = 0;
  const double cpu = thread_cpu();
  for (auto _ : state) {
    const pc::Nanos second = t + 1'000'000'000;
    while (t < second) {
      const pc::Nanos chunk = t + host::Mixer::time_of(256);
      for (; t < chunk; t += 1'000'000'000 / 22050) {  // the sound card's samples
        noise = noise * 1103515245 + 12345;
        log.push({t, noise >> 24, 0, pc::SoundEvent::kDac});
        if (t >= note * 125'000'000) {  // the music's next step
          for (int ch = 0; ch < 9; ++ch) {
            key(log, t, ch, 0x200 + ch * 37, false);
            key(log, t, ch, 0x200 + (note * 11 + ch * 37) % 0x1FF, true);
          }
          ++note;
        }
      }
      events.clear();
      log.take(events);
      mixer.add(events);
      samples.clear();
      mixer.render(host::Mixer::sample_at(t), samples);
      benchmark::DoNotOptimize(samples.data());
    }
  }
  const double percent = 100 * (thread_cpu() - cpu) / static_cast<double>(state.iterations());
  state.counters["core_percent"] = percent;
  state.SetLabel(percent <= 1 ? "target met" : "TARGET MISSED: over 1% of a core");
}
// Each iteration is a second of sound: its CPU time is the share of a core the mix takes.
BENCHMARK(BM_MixFmAndDma)->Unit(benchmark::kMillisecond);

struct Latency {
  host::SoundAudio *audio;
  pc::Host *clock;
  std::atomic<pc::Nanos> written{-1}, heard{-1};
  int rate = 0, buffer = 0;
};

void fill(void *self, Uint8 *stream, int len) {
  auto *l = static_cast<Latency *>(self);
  auto *out = reinterpret_cast<std::int16_t *>(stream);
  const int n = len / 2;
  const pc::Nanos at = l->clock->now();
  l->audio->make(out, n);
  if (l->written.load() < 0 || l->heard.load() >= 0) return;
  for (int i = 0; i < n; ++i)
    if (out[i] > 500 || out[i] < -500) {
      // This buffer starts playing once the one before it is done.
      const pc::Nanos ahead = (static_cast<pc::Nanos>(i) + l->buffer) * 1'000'000'000 / l->rate;
      l->heard.store(at + ahead - l->written.load());
      return;
    }
}

void BM_KeyOnToSound(benchmark::State &state) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return state.SkipWithError(SDL_GetError());
  SteadyHost clock;
  pc::SoundLog log;
  host::SoundAudio audio(clock, log);
  Latency l{&audio, &clock};
  SDL_AudioSpec want{}, have{};
  want.freq = host::Mixer::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // as SoundAudio asks
  want.callback = fill;
  want.userdata = &l;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return state.SkipWithError(SDL_GetError());
  }
  l.rate = have.freq, l.buffer = have.samples;
  instruments(log, clock.now());
  SDL_PauseAudioDevice(device, 0);
  std::vector<double> ms;
  int ch = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the last note released
    l.heard.store(-1);
    const pc::Nanos at = clock.now();
    l.written.store(at);
    key(log, at, ch, 0x244, true);
    while (l.heard.load() < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    ms.push_back(static_cast<double>(l.heard.load()) / 1e6);
    state.SetIterationTime(static_cast<double>(l.heard.load()) / 1e9);
    key(log, clock.now(), ch, 0x244, false);
    ch = (ch + 1) % 9;
  }
  const std::string driver = SDL_GetCurrentAudioDriver();
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  state.SetLabel(driver + (ms.back() <= 30 ? ", target met" : ", TARGET MISSED: over 30 ms"));
}
BENCHMARK(BM_KeyOnToSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
