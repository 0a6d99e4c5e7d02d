#include "vga_device.h"

#include <cstring>

#include "memory.h"

namespace pc {
namespace {

Palette make_default_palette() {
  Palette p{};
  static const std::uint8_t cga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                          {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                          {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                          {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) p[i] = {cga[i][0], cga[i][1], cga[i][2]};
  static const std::uint8_t grey[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                                        28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = {grey[i], grey[i], grey[i]};
  // Three intensities, each in three saturations of 24 hues; five levels per ramp.
  static const std::uint8_t ramps[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Hue h as (red, green, blue) levels 0..4, around blue, magenta, red, yellow, green, cyan.
  static const std::uint8_t hues[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  int i = 32;
  for (const auto &ramp : ramps)
    for (const auto &h : hues) p[i++] = {ramp[h[0]], ramp[h[1]], ramp[h[2]]};
  return p;  // 248..255 stay black
}

}  // namespace

const Palette &default_palette() {
  static const Palette p = make_default_palette();
  return p;
}

void Vga::reset() {
  set_mode(3);
  write_index_ = read_index_ = 0;
  write_step_ = read_step_ = 0;
  last_retrace_ = repeated_ = false;
  retraces_seen_ = 0;
}

void Vga::set_mode(std::uint8_t mode) {
  mode_ = mode == 0x13 ? 0x13 : 3;
  dac_ = default_palette();
  std::memset(pc_segment_a000, 0, sizeof pc_segment_a000);
}

void Vga::write_dac_index(std::uint16_t port, std::uint8_t index) {
  if (port == kPortDacWriteIndex) {
    write_index_ = index;
    write_step_ = 0;
  } else {
    read_index_ = index;
    read_step_ = 0;
  }
}

void Vga::write_dac_data(std::uint8_t value) {
  pending_[write_step_] = value & 0x3F;
  if (++write_step_ == 3) {
    dac_[write_index_] = {pending_[0], pending_[1], pending_[2]};
    write_step_ = 0;
    ++write_index_;  // the hardware steps on to the next entry by itself
  }
}

std::uint8_t Vga::read_dac_data() {
  std::uint8_t v = dac_[read_index_][read_step_];
  if (++read_step_ == 3) {
    read_step_ = 0;
    ++read_index_;
  }
  return v;
}

std::uint8_t Vga::read_status(Host &host) {
  Nanos now = host.now();
  bool retrace = in_retrace(now);
  // The first repeat of an answer is still the true state (a caller may just have seen it);
  // a second one is a spin.
  if (retrace == last_retrace_ && repeated_) {
    host.wait(next_retrace_edge(now), false);
    // Report the edge waited for even if the host woke past it: a late wake after a retrace
    // start must not swallow that retrace.
    retrace = !last_retrace_;
  }
  repeated_ = retrace == last_retrace_;
  if (last_retrace_ && !retrace) ++retraces_seen_;
  last_retrace_ = retrace;
  return retrace ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 display disabled
}

}  // namespace pc
