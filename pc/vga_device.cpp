#include "vga_device.h"

#include <cstring>

#include "machine.h"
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

// EGA colour i: bits 0 to 2 blue, green and red at 2/3, bits 3 to 5 the same at 1/3.
Palette make_text_palette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    const int e = i & 63;
    auto level = [e](int bit) {
      return static_cast<std::uint8_t>((e >> bit & 1) * 42 + (e >> (bit + 3) & 1) * 21);
    };
    p[i] = {level(2), level(1), level(0)};
  }
  return p;
}

}  // namespace

const Palette &default_palette() {
  static const Palette p = make_default_palette();
  return p;
}

const Palette &text_palette() {
  static const Palette p = make_text_palette();
  return p;
}

const AttributePalette &text_attributes() {
  // Brown is dark yellow with the green halved; the bright colours use the 1/3 bits.
  static const AttributePalette a = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return a;
}

void Vga::install(Machine &m) {
  machine_ = &m;
  reset();
  m.map_ports(kPortAttribute, kPortAttributeRead, this);
  m.map_ports(kPortDacReadIndex, kPortDacData, this);
  m.map_ports(kPortInputStatus1, kPortInputStatus1, this);
}

void Vga::reset() {
  set_mode(3);
  write_index_ = read_index_ = 0;
  write_step_ = read_step_ = 0;
  attribute_index_ = 0;
  attribute_data_next_ = false;
  last_retrace_ = false;
  pacer_.reset();
  retraces_seen_ = 0;
}

void Vga::set_mode(std::uint8_t mode) {
  mode_ = mode == 0x13 ? 0x13 : 3;
  if (graphics()) {
    dac_ = default_palette();
    for (int i = 0; i < 16; ++i) attributes_[i] = static_cast<std::uint8_t>(i);
  } else {
    dac_ = text_palette();
    attributes_ = text_attributes();
  }
  std::memset(pc_segment_a000, 0, sizeof pc_segment_a000);
}

std::uint8_t Vga::in_other(std::uint16_t port) {
  switch (port) {
    case kPortInputStatus1:
      return read_status();
    case kPortAttributeRead:
      return attributes_[attribute_index_ & 15];
    case kPortAttribute:
      return attribute_index_;
    default:
      return 0xFF;
  }
}

void Vga::out_other(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kPortDacWriteIndex:
      write_index_ = value;
      write_step_ = 0;
      break;
    case kPortDacReadIndex:
      read_index_ = value;
      read_step_ = 0;
      break;
    case kPortAttribute:
      // One port for the index and the data, told apart by a flip-flop.
      if (attribute_data_next_ && attribute_index_ < 16)
        attributes_[attribute_index_] = value & 0x3F;
      else if (!attribute_data_next_)
        attribute_index_ = value & 0x1F;
      attribute_data_next_ = !attribute_data_next_;
      break;
    default:
      break;
  }
}

std::uint8_t Vga::read_status() {
  attribute_data_next_ = false;
  const Nanos own = machine_->poll_begin();
  const Nanos now = machine_->host().now();
  bool retrace = in_retrace(now);
  if (pacer_.spinning(retrace, own)) {
    // A program that waits for the retrace to start has drawn its frame; one that waits for
    // its end may be about to draw the next.
    const Nanos edge = next_retrace_edge(now);
    machine_->wait(edge, false, false, !retrace);
    // The state just after the edge waited for, even if the wait ended past the next one: a late
    // wake must not swallow a retrace.
    retrace = in_retrace(edge);
    pacer_.changed(retrace);
  }
  machine_->poll_end();
  if (last_retrace_ && !retrace) ++retraces_seen_;
  last_retrace_ = retrace;
  return retrace ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 display disabled
}

}  // namespace pc
