#include "vga_device.h"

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

Vga::Vga() : memory_(pc_segment_a000) {}

void Vga::install(Machine &m) {
  machine_ = &m;
  reset();
  m.map_ports(kPortAttribute, kPortMiscWrite, this);
  m.map_ports(kPortSequencerIndex, kPortSequencerData, this);
  m.map_ports(kPortPelMask, kPortDacData, this);
  m.map_ports(kPortMiscRead, kPortMiscRead, this);
  m.map_ports(kPortGraphicsIndex, kPortGraphicsData, this);
  m.map_ports(kPortCrtcIndex, kPortCrtcData, this);
  m.map_ports(kPortInputStatus1, kPortInputStatus1, this);
}

void Vga::reset() {
  set_mode(3);
  write_index_ = read_index_ = 0;
  write_step_ = read_step_ = 0;
  seq_index_ = gc_index_ = crtc_index_ = 0;
  attribute_index_ = 0;
  attribute_data_next_ = false;
  last_retrace_ = false;
  pacer_.reset();
  retraces_seen_ = 0;
}

void Vga::set_mode(std::uint8_t mode, bool clear) {
  mode_ = mode == 0x13 ? 0x13 : 3;
  if (graphics()) {
    dac_ = default_palette();
    for (int i = 0; i < 16; ++i) attributes_[i] = static_cast<std::uint8_t>(i);
    regs_ = VgaRegisters::mode_13h();
  } else {
    dac_ = text_palette();
    attributes_ = text_attributes();
    regs_ = VgaRegisters::text_mode();
  }
  pel_mask_ = 0xFF;
  if (clear)
    memory_.clear(regs_);
  else
    memory_.after_change(regs_);
}

std::uint8_t Vga::text_dac_index(int index) const {
  std::uint8_t v = attributes_[index & 15];
  if (mode_control() & 0x80) v = static_cast<std::uint8_t>((v & 0x0F) | (colour_select() & 3) << 4);
  return static_cast<std::uint8_t>(v | (colour_select() & 0x0C) << 4);
}

std::uint8_t Vga::in_other(std::uint16_t port) {
  switch (port) {
    case kPortInputStatus1:
      return read_status();
    case kPortAttributeRead:
      if (attribute_index_ < 16) return attributes_[attribute_index_];
      return attribute_index_ < 0x15 ? regs_.attr[attribute_index_ - 16] : 0xFF;
    case kPortPelMask:
      return pel_mask_;
    case kPortAttribute:
      return attribute_index_;
    case kPortMiscRead:
      return regs_.misc;
    case kPortSequencerIndex:
      return seq_index_;
    case kPortSequencerData:
      return seq_index_ < regs_.seq.size() ? regs_.seq[seq_index_] : 0xFF;
    case kPortGraphicsIndex:
      return gc_index_;
    case kPortGraphicsData:
      return gc_index_ < regs_.gc.size() ? regs_.gc[gc_index_] : 0xFF;
    case kPortCrtcIndex:
      return crtc_index_;
    case kPortCrtcData:
      return crtc_index_ < regs_.crtc.size() ? regs_.crtc[crtc_index_] : 0xFF;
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
    case kPortPelMask:
      pel_mask_ = value;
      break;
    case kPortDacReadIndex:
      read_index_ = value;
      read_step_ = 0;
      break;
    case kPortAttribute:
      // One port for the index and the data, told apart by a flip-flop.
      if (attribute_data_next_ && attribute_index_ < 16)
        attributes_[attribute_index_] = value & 0x3F;
      else if (attribute_data_next_ && attribute_index_ < 0x15)
        regs_.attr[attribute_index_ - 16] = value;
      else if (!attribute_data_next_)
        attribute_index_ = value & 0x1F;
      attribute_data_next_ = !attribute_data_next_;
      break;
    case kPortMiscWrite:
      regs_.misc = value;
      break;
    case kPortSequencerIndex:
      seq_index_ = value & 0x07;
      break;
    case kPortSequencerData:
      if (seq_index_ < regs_.seq.size()) write_access_register(regs_.seq[seq_index_], value);
      break;
    case kPortGraphicsIndex:
      gc_index_ = value & 0x0F;
      break;
    case kPortGraphicsData:
      if (gc_index_ < regs_.gc.size()) write_access_register(regs_.gc[gc_index_], value);
      break;
    case kPortCrtcIndex:
      crtc_index_ = value & 0x1F;
      break;
    case kPortCrtcData:
      write_crtc(value);
      break;
    default:
      break;
  }
}

// Stores made under the old value are written under it; the window then shows the new view.
void Vga::write_access_register(std::uint8_t &reg, std::uint8_t value) {
  if (reg == value) return;
  memory_.before_change(regs_);
  reg = value;
  memory_.after_change(regs_);
}

// Bit 7 of the vertical retrace end protects registers 0 to 7, all but the line compare's
// bit 8 in register 7.
void Vga::write_crtc(std::uint8_t value) {
  if (crtc_index_ >= regs_.crtc.size()) return;
  std::uint8_t &reg = regs_.crtc[crtc_index_];
  if (regs_.crtc[0x11] & 0x80 && crtc_index_ <= 7)
    reg = crtc_index_ == 7 ? static_cast<std::uint8_t>((reg & ~0x10) | (value & 0x10)) : reg;
  else
    reg = value;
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
