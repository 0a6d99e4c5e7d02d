/*
 * Turns port writes into timed events on the machine's sound log. Bytes for the DSP gather in
 * command() until their operands are complete, and a transfer command then calls start(), which
 * lays sample k at a fixed time from the start. run() later fetches by DMA each sample that has
 * fallen due and raises the IRQ at a block's end, while next_event() says when it is needed again.
 * Port accesses call run() first, so a program sees and changes the state as of that moment. Mixer
 * and speaker changes are logged as gains, apart from the samples.
 */
#include "sound_card.h"

#include <algorithm>
#include <cmath>

#include "machine.h"

namespace pc {
namespace {

// How often a transfer's samples are fetched from memory while it plays: the host mixes that
// far behind the clock.
constexpr Nanos kFetchNs = 2'000'000;

// A mixer level of `steps` (0 mute, else about 4 dB a step below full) on the log's 0-256 scale.
std::uint32_t gain(int level, int full) {
  // Each step down multiplies by 10^-0.2: with `full` 7, level 7 gives 256, level 6 gives 162 and
  // level 5 gives 102.
  if (level == 0) return 0;
  return static_cast<std::uint32_t>(256 * std::pow(10.0, -0.2 * (full - level)) + 0.5);
}

}  // namespace

void SoundCard::install(Machine &m) {
  machine_ = &m;
  reset();
  m.map_ports(kPortSoundCard, kPortSoundCard + 7, this);
  // Leaves out 228h and 229h, where the FM chip is mirrored.
  m.map_ports(kPortSoundCard + 0xA, kPortSoundCard + 0xF, this);
}

void SoundCard::reset() {
  output_.clear();
  reset_latch_ = pending_ = 0;
  operands_needed_ = operands_got_ = 0;
  period_ = 1'000'000'000 / 11025;
  block_ = 0x7FF;
  speaker_ = playing_ = paused_ = auto_init_ = last_block_ = irq_line_ = false;
  done_ = 0;
  left_ = length_ = 0;
  mixer_index_ = 0;
  master_ = 0x0E, fm_ = 0x0E, voice_ = 0x06;
}

void SoundCard::log_gains() {
  const Nanos now = machine_->host().now();
  const std::uint32_t master = gain(master_ >> 1 & 7, 7);
  // Both gains have 256 as full, so their product is divided by 256: 162 and 162 give 102. The
  // speaker switch mutes only the voice, never the FM.
  machine_->sound.push(
      {now, speaker_ ? master * gain(voice_ >> 1 & 3, 3) / 256 : 0, 0, SoundEvent::kDacGain});
  machine_->sound.push({now, master * gain(fm_ >> 1 & 7, 7) / 256, 0, SoundEvent::kFmGain});
}

Nanos SoundCard::next_event() const {
  if (!playing_ || paused_) return kForever;
  // The block's end must be met on time for its IRQ; before that, a look every 2 ms is enough,
  // about 22 samples at 11025 Hz.
  return std::min(sample_at(done_ + left_), looked_ + kFetchNs);
}

void SoundCard::run(Nanos now) {
  if (!playing_ || paused_) return;
  looked_ = now;
  while (playing_ && sample_at(done_) <= now) {
    const Nanos at = sample_at(done_);
    // Seen when the sample after the block's last would be due, so the last one sounds for its
    // full period.
    if (left_ == 0) {  // the block ended
      // While the program has not read 22Eh the line is still up, and further block ends raise
      // nothing, though auto-init playback goes on.
      if (!irq_line_) machine_->pic.raise_once(kSoundCardIrq);
      irq_line_ = true;
      machine_->schedule_changed();
      if (!auto_init_ || last_block_) {
        playing_ = false;
        // 128 is the middle of the unsigned range, the level of silence.
        machine_->sound.push({at, 128, 0, SoundEvent::kDac});
        break;
      }
      left_ = length_;
    }
    std::uint8_t byte;
    if (!machine_->dma.read(kSoundCardDma, byte)) {  // the channel masked: the DSP waits
      // Moves the start so that sample `done_` falls due one period from now. Otherwise the
      // samples held up would all be overdue when the channel opens, and would be played in one
      // burst.
      started_ = now - done_ * period_ + period_;
      break;
    }
    machine_->sound.push({at, byte, 0, SoundEvent::kDac});
    --left_;
    ++done_;
  }
}

void SoundCard::start(std::uint32_t length, bool auto_init, Nanos now) {
  playing_ = true;
  paused_ = last_block_ = false;
  auto_init_ = auto_init;
  length_ = left_ = length;
  started_ = looked_ = now;
  done_ = 0;
  machine_->schedule_changed();
}

// A command byte, or the operand of one.
void SoundCard::command(std::uint8_t byte, Nanos now) {
  if (operands_needed_ > operands_got_) {
    operands_[operands_got_++] = byte;
    if (operands_got_ < operands_needed_) return;
    // The last operand is in: go on with the command that was waiting for it.
    byte = pending_;
  } else {
    static constexpr std::uint8_t kOneOperand[] = {0x10, 0x40, 0xE0};
    static constexpr std::uint8_t kTwoOperands[] = {0x14, 0x48};
    const int needed = std::count(std::begin(kOneOperand), std::end(kOneOperand), byte)     ? 1
                       : std::count(std::begin(kTwoOperands), std::end(kTwoOperands), byte) ? 2
                                                                                            : 0;
    if (needed) {
      pending_ = byte;
      operands_needed_ = needed;
      operands_got_ = 0;
      return;
    }
  }
  operands_needed_ = operands_got_ = 0;
  // Low byte first, and one less than the length: FFh then 07h make 7FFh, a block of 2048 samples.
  const auto word = static_cast<std::uint32_t>(operands_[0] | operands_[1] << 8);
  switch (byte) {
    case 0x10:
      machine_->sound.push({now, operands_[0], 0, SoundEvent::kDac});
      break;
    case 0x14:
      start(word + 1, false, now);
      break;
    case 0x1C:
      start(block_ + 1u, true, now);
      break;
    case 0x90:
      start(block_ + 1u, true, now);
      break;  // high speed: the block size of 48h
    case 0x91:
      start(block_ + 1u, false, now);
      break;
    case 0x40:
      // The operand counts microseconds down from 256: 165 gives 91 us, about 10989 samples a
      // second.
      period_ = (256 - operands_[0]) * Nanos{1000};
      break;
    case 0x48:
      block_ = static_cast<std::uint16_t>(word);
      break;
    case 0xD0:
      if (playing_ && !paused_) paused_ = true, paused_at_ = now;
      break;
    case 0xD4:
      // Shifting the start by the length of the pause keeps the remaining samples one period
      // apart, with none overdue.
      if (paused_) paused_ = false, started_ += now - paused_at_, looked_ = now;
      machine_->schedule_changed();
      break;
    case 0xD1:
      speaker_ = true, log_gains();
      break;
    case 0xD3:
      speaker_ = false, log_gains();
      break;
    case 0xD8:
      output_.push_back(speaker_ ? 0xFF : 0x00);
      break;
    case 0xDA:
      // Nothing stops yet: run() tests this when the current block ends.
      last_block_ = true;
      break;
    case 0xE0:
      output_.push_back(static_cast<std::uint8_t>(~operands_[0]));
      break;
    case 0xE1:
      output_.push_back(2), output_.push_back(1);
      break;
    default:
      break;
  }
}

std::uint8_t SoundCard::in(std::uint16_t port) {
  const Nanos now = machine_->host().now();
  run(now);
  switch (port - kPortSoundCard) {
    case 0x5: {
      const std::uint8_t regs[] = {0, 0, master_, 0, 0, 0, fm_, 0, 0, 0, voice_};
      return mixer_index_ < sizeof regs ? regs[mixer_index_] : 0xFF;
    }
    case 0xA: {
      if (output_.empty()) return 0xFF;
      const std::uint8_t b = output_.front();
      output_.pop_front();
      return b;
    }
    case 0xC:
      return 0x7F;  // bit 7 clear: ready for a command, which takes no time here
    case 0xE:
      irq_line_ = false;
      return output_.empty() ? 0x7F : 0xFF;
    default:
      return 0xFF;
  }
}

void SoundCard::out(std::uint16_t port, std::uint8_t value) {
  const Nanos now = machine_->host().now();
  run(now);
  switch (port - kPortSoundCard) {
    case 0x4:
      mixer_index_ = value;
      return;
    case 0x5:
      if (mixer_index_ == 0x00) master_ = 0x0E, fm_ = 0x0E, voice_ = 0x06;
      if (mixer_index_ == 0x02) master_ = value & 0x0E;
      if (mixer_index_ == 0x06) fm_ = value & 0x0E;
      if (mixer_index_ == 0x0A) voice_ = value & 0x06;
      return log_gains();
    case 0x6:
      // A 1 then a 0: the DSP stops what it did and offers AAh when it is ready again.
      if (reset_latch_ == 1 && value == 0) {
        // reset() also puts the mixer back to its defaults, which a reset of the DSP alone must
        // not do.
        const std::uint8_t master = master_, fm = fm_, voice = voice_;
        reset();
        master_ = master, fm_ = fm, voice_ = voice;
        output_.push_back(0xAA);
        log_gains();
      }
      reset_latch_ = value & 1;
      return;
    case 0xC:
      return command(value, now);
    default:
      return;
  }
}

}  // namespace pc
