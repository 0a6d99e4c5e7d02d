// The sound devices at their ports: the DMA controller as the sound card's driver programs it,
// and the mix of the machine's sound log.
#include <gtest/gtest.h>

#include <vector>

#include "host/audio/mixer.h"
#include "pc/conventional_memory.h"
#include "pc/machine.h"
#include "pc/ports.h"

namespace {

pc::Machine &fresh() {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  return m;
}

// Channel 1 at 12340h for `n` bytes in `mode`, as a driver sets it up.
void program_channel1(unsigned n, unsigned char mode) {
  // Channel 1 stays masked while its registers are half written: 5 sets its mask bit and the
  // closing 1 clears it. The write to 0Ch makes the next byte a low one, so 40h, then 23h, with
  // page 1 give 12340h. The controller moves one byte more than its count, hence n - 1.
  outportb(0x0A, 5);
  outportb(0x0C, 0);
  outportb(0x0B, mode);
  outportb(0x02, 0x40);
  outportb(0x02, 0x23);
  outportb(0x83, 0x01);
  outportb(0x03, static_cast<unsigned char>(n - 1));
  outportb(0x03, static_cast<unsigned char>((n - 1) >> 8));
  outportb(0x0A, 1);
}

TEST(Dma, TransfersFromItsPageAndReadsBackItsAddressAndCount) {
  pc::Machine &m = fresh();
  for (int i = 0; i < 4; ++i) pc_conventional()[0x12340 + i] = static_cast<unsigned char>(i + 1);
  // 49h asks for single transfers from memory to the device, without auto-init.
  program_channel1(3, 0x49);
  std::vector<int> got;
  for (std::uint8_t b; m.dma.read(1, b);) got.push_back(b);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3})) << "single cycle: masked at terminal count";
  EXPECT_EQ(inportb(0x08) & 2, 2) << "terminal count in the status";
  EXPECT_EQ(inportb(0x08) & 2, 0) << "and cleared by reading it";
  outportb(0x0C, 0);
  // Three bytes on from 2340h; the count below went 2, 1, 0 and then past zero to FFFFh.
  EXPECT_EQ(inportb(0x02) | inportb(0x02) << 8, 0x2343);
  EXPECT_EQ(inportb(0x03) | inportb(0x03) << 8, 0xFFFF);
}

TEST(Dma, AutoInitStartsAgainAtTheEnd) {
  pc::Machine &m = fresh();
  for (int i = 0; i < 2; ++i) pc_conventional()[0x12340 + i] = static_cast<unsigned char>(i + 7);
  program_channel1(2, 0x59);
  std::vector<int> got;
  std::uint8_t b;
  // The limit of 5 ends the loop, since an auto-init channel does not run dry: after the second
  // byte its address and count are reloaded.
  for (int i = 0; i < 5 && m.dma.read(1, b); ++i) got.push_back(b);
  EXPECT_EQ(got, (std::vector<int>{7, 8, 7, 8, 7}));
}

TEST(Mixer, EachSourceSoundsFromItsEventsTime) {
  host::Mixer mixer;
  const pc::Nanos ms = 1'000'000;
  mixer.add({{0, 1000, 0, pc::SoundEvent::kSpeaker},
             {10 * ms, 0, 0, pc::SoundEvent::kSpeaker},
             {10 * ms, 256, 0, pc::SoundEvent::kDacGain},
             {20 * ms, 255, 0, pc::SoundEvent::kDac},
             {30 * ms, 128, 0, pc::SoundEvent::kDac}});
  std::vector<std::int16_t> out;
  mixer.render(host::Mixer::sample_at(40 * ms), out);
  // 40 ms at 44100 samples a second are 1764.
  ASSERT_EQ(out.size(), 1764u);
  const auto at = [&](int t) {
    return out[static_cast<std::size_t>(host::Mixer::sample_at(t * ms))];
  };
  EXPECT_EQ(at(0), 6000) << "the speaker's square wave from its start";
  EXPECT_EQ(at(11), 0) << "silent once it stops";
  // (255 - 128) * 128: 128 is the midpoint of the 8-bit samples, which is why the last event
  // brings silence.
  EXPECT_EQ(at(25), 127 * 128) << "the sound card's level, at its full gain";
  EXPECT_EQ(at(35), 0);
}

}  // namespace
