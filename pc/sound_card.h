// The sound card: a DSP of version 2.01 at 220h (reset 226h, read 22Ah, write and its status
// 22Ch, read status and 8-bit IRQ acknowledge 22Eh) with 8-bit output through DMA channel 1 and
// IRQ 5, and its mixer at 224h/225h (master 02h, FM 06h, voice 0Ah). Its FM chip is the one at
// 388h, mirrored at 228h (pc/opl.h). What it plays goes out on the sound log as output levels
// at their times; the samples of a DMA transfer are read from memory as their time comes.
#pragma once

#include <cstdint>
#include <deque>

#include "clock.h"
#include "device.h"

namespace pc {

inline constexpr std::uint16_t kPortSoundCard = 0x220;
inline constexpr int kSoundCardIrq = 5;
inline constexpr int kSoundCardDma = 1;

class Machine;

class SoundCard final : public PortDevice {
 public:
  void install(Machine &m);
  void reset();

  // The program's thread: plays what fell due by `now`, raising the IRQ at each block's end.
  void run(Nanos now);
  // When run() has something to do next (kForever when idle).
  Nanos next_event() const;

  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;

 private:
  void command(std::uint8_t byte, Nanos now);
  void start(std::uint32_t length, bool auto_init, Nanos now);
  Nanos sample_at(std::int64_t k) const { return started_ + k * period_; }
  void log_gains();

  Machine *machine_ = nullptr;
  std::deque<std::uint8_t> output_;  // bytes for the program at 22Ah
  std::uint8_t reset_latch_ = 0;
  std::uint8_t pending_ = 0;  // the command that awaits its operands
  std::uint8_t operands_[2] = {};
  int operands_needed_ = 0, operands_got_ = 0;
  Nanos period_ = 1'000'000'000 / 11025;  // of a sample, from the time constant
  std::uint16_t block_ = 0x7FF;           // 48h's block size minus one
  bool speaker_ = false;
  // The DMA transfer: sample k plays from sample_at(k); `left` samples remain in its block.
  bool playing_ = false, paused_ = false, auto_init_ = false, last_block_ = false;
  Nanos started_ = 0, paused_at_ = 0, looked_ = 0;
  std::int64_t done_ = 0;
  std::uint32_t left_ = 0, length_ = 0;
  bool irq_line_ = false;  // up from a block's end until the program reads 22Eh
  std::uint8_t mixer_index_ = 0;
  std::uint8_t master_ = 0x0E, fm_ = 0x0E, voice_ = 0x06;
};

}  // namespace pc
