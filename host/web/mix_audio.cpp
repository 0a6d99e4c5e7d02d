#include "mix_audio.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "host/audio/mixer.h"
#include "pc/machine.h"

namespace host {
namespace {

// Behind the clock by more than the sound card's fetch of DMA samples (2 ms), so that a level is
// mixed after it was logged.
constexpr pc::Nanos kBehindNs = 3'000'000;
// A mix that has not changed for this long is silent: the page stops playing it.
constexpr std::int64_t kQuietSamples = Mixer::kRate;
// After the program's thread was held, the mix goes on from this far back.
constexpr std::int64_t kMostSamples = 4096;

#ifdef __EMSCRIPTEN_PTHREADS__
// What the page's worklet reads from the shared memory: the samples made from `begun` on, since
// the mix last started to play.
struct Ring {
  static constexpr std::uint32_t kSize = 1 << 14;  // 370 ms: far more than the page holds
  std::atomic<std::uint32_t> written{0};           // samples ever written, modulo 2^32
  std::atomic<std::uint32_t> begun{0};
  std::int16_t samples[kSize] = {};
};
Ring ring;

EM_JS(void, js_mix,
      (int playing, const void *written, const void *begun, const void *samples, int size),
      { vgakit.mix(playing, {memory : HEAPU8.buffer, written, begun, samples, size}); });
#else
EM_JS(void, js_mix, (int playing), { vgakit.mix(playing); });
EM_JS(void, js_mix_samples, (const std::int16_t *samples, int n),
      { vgakit.mixSamples(HEAP16.slice(samples >> 1, (samples >> 1) + n)); });
#endif
EM_JS(void, js_fm_silent, (), { vgakit.fmSilent(); });

struct Mix {
  Mixer mixer;
  std::vector<pc::SoundEvent> events;
  std::vector<std::int16_t> samples;
  std::int64_t quiet = kQuietSamples;  // the last samples made, all equal to `last`
  std::int16_t last = 0;
  bool playing = false;
  bool fm_told = false;
  std::atomic<bool> shown_playing{false};  // for the page's thread
  std::atomic<bool> muted{false};          // by the page
};

Mix mix;

void playing_on_main_thread() {
  const bool playing = mix.shown_playing.load(std::memory_order_relaxed);
#ifdef __EMSCRIPTEN_PTHREADS__
  js_mix(playing, &ring.written, &ring.begun, ring.samples, Ring::kSize);
#else
  js_mix(playing);
#endif
}

void fm_silent_on_main_thread() {
  js_fm_silent();
}

void on_main_thread(void (*f)()) {
#ifdef __EMSCRIPTEN_PTHREADS__
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, f);
#else
  f();
#endif
}

void set_playing(Mix &m, bool playing) {
  if (m.playing == playing) return;
  m.playing = playing;
#ifdef __EMSCRIPTEN_PTHREADS__
  if (playing) ring.begun.store(ring.written.load(std::memory_order_relaxed));
#endif
  m.shown_playing.store(playing, std::memory_order_relaxed);
  on_main_thread(playing_on_main_thread);
}

void hand_to_page(const std::vector<std::int16_t> &samples) {
#ifdef __EMSCRIPTEN_PTHREADS__
  std::uint32_t w = ring.written.load(std::memory_order_relaxed);
  for (const std::int16_t s : samples) ring.samples[w++ % Ring::kSize] = s;
  ring.written.store(w, std::memory_order_release);
#else
  js_mix_samples(samples.data(), static_cast<int>(samples.size()));
#endif
}

}  // namespace

// The page learns at once where the mix will lie, to make its worklet ready.
void start_mix() {
  pc::Machine::get().sound.listen(true);
  on_main_thread(playing_on_main_thread);
}

void follow_mix() {
  Mix &m = mix;
  pc::Machine &machine = pc::Machine::get();
  const pc::Nanos now = machine.host().now();
  // The samples of a transfer are logged as the card runs, which the machine does after the
  // frame; without threads the page's timers can leave it unrun for several milliseconds.
  machine.sound_card.run(now);
  m.events.clear();
  machine.sound.take(m.events);
  // The speaker plays as the page's own square wave.
  std::erase_if(m.events,
                [](const pc::SoundEvent &e) { return e.kind == pc::SoundEvent::kSpeaker; });
  if (!m.fm_told && std::any_of(m.events.begin(), m.events.end(), [](const pc::SoundEvent &e) {
        return e.kind == pc::SoundEvent::kOpl;
      })) {
    m.fm_told = true;
    on_main_thread(fm_silent_on_main_thread);
  }
  m.mixer.add(m.events);
  const std::int64_t end = Mixer::sample_at(now - kBehindNs);
  m.mixer.skip_to(end - kMostSamples);
  // A mix that cannot have changed is not made: its events still apply.
  if (m.muted.load(std::memory_order_relaxed) || (m.events.empty() && m.quiet >= kQuietSamples)) {
    m.mixer.skip_to(end);
    return set_playing(m, false);
  }
  m.samples.clear();
  m.mixer.render(end, m.samples);
  for (const std::int16_t s : m.samples) {
    m.quiet = s == m.last ? m.quiet + 1 : 0;
    m.last = s;
  }
  if (m.quiet >= kQuietSamples) return set_playing(m, false);
  set_playing(m, true);
  hand_to_page(m.samples);
}

void end_mix() {
  pc::Machine::get().sound.listen(false);
  set_playing(mix, false);
}

}  // namespace host

// The page's mute button, on the page's thread.
extern "C" EMSCRIPTEN_KEEPALIVE void vgakit_mix_mute(int on) {
  host::mix.muted.store(on != 0, std::memory_order_relaxed);
}
