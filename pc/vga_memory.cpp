#include "vga_memory.h"

#include <cstring>

namespace pc {
namespace {

std::uint16_t view_key(const VgaRegisters &r) {
  return static_cast<std::uint16_t>(r.read_map() | (r.read_mode1() ? 4 : 0) | (r.chain4() ? 8 : 0) |
                                    r.map_mask() << 4);
}

std::uint8_t alu(std::uint8_t data, std::uint8_t latch, std::uint8_t function) {
  switch (function) {
    case 1:
      return data & latch;
    case 2:
      return data | latch;
    case 3:
      return data ^ latch;
    default:
      return data;
  }
}

}  // namespace

void VgaMemory::clear(const VgaRegisters &r) {
  std::memset(window_, 0, 65536);
  for (Plane &p : planes_) p.fill(0);
  shadow_.fill(0);
  plain_ = r.plain_chained();
  view_key_ = view_key(r);  // zeros in every view
}

void VgaMemory::after_change(const VgaRegisters &r) {
  const bool plain = r.plain_chained();
  if (plain_ && !plain) {
    for (std::uint32_t a = 0; a < 65536; ++a) planes_[a & 3][a & ~3u] = window_[a];
    plain_ = false;
    show_all(r);
  } else if (!plain_ && plain) {
    for (std::uint32_t a = 0; a < 65536; ++a) window_[a] = planes_[a & 3][a & ~3u];
    plain_ = true;
    view_key_ = view_key(r);
  } else if (!plain_ && view_key(r) != view_key_) {
    show_all(r);
  }
}

void VgaMemory::show_all(const VgaRegisters &r) {
  view_key_ = view_key(r);
  const std::uint8_t mask = r.map_mask();
  if (!r.chain4() && !r.read_mode1() && (mask & (mask - 1)) == 0) {
    std::memcpy(window_, planes_[mask ? __builtin_ctz(mask) : r.read_map()].data(), 65536);
    std::memcpy(shadow_.data(), window_, 65536);
    return;
  }
  if (r.chain4() || r.read_mode1() || !mask) {
    for (std::uint32_t a = 0; a < 65536; ++a) show(static_cast<std::uint16_t>(a), r);
    return;
  }
  // view() for every byte, in a form the compiler vectorises: planes left out stand in for the
  // first one selected, and the byte none holds found by stepping down from FFh.
  const std::uint8_t *q[4];
  for (int p = 0; p < 4; ++p) q[p] = planes_[mask >> p & 1 ? p : __builtin_ctz(mask)].data();
  const std::uint8_t *__restrict q0 = q[0], *__restrict q1 = q[1], *__restrict q2 = q[2],
                                 *__restrict q3 = q[3];
  std::uint8_t *__restrict w = window_;
  for (std::uint32_t a = 0; a < 65536; ++a) {
    const std::uint8_t b0 = q0[a], b1 = q1[a], b2 = q2[a], b3 = q3[a];
    std::uint8_t other = 0xFF;
    for (int k = 0; k < 4; ++k)
      other = static_cast<std::uint8_t>(
          other - ((b0 == other) | (b1 == other) | (b2 == other) | (b3 == other)));
    w[a] = ((b0 == b1) & (b1 == b2) & (b2 == b3)) ? b0 : other;
  }
  std::memcpy(shadow_.data(), window_, 65536);
}

// Blocks compared as wholes first: stores are few between two looks.
void VgaMemory::flush(const VgaRegisters &r) {
  if (plain_) return;
  constexpr std::uint32_t kBlock = 256;
  for (std::uint32_t a = 0; a < 65536; a += kBlock) {
    if (std::memcmp(window_ + a, shadow_.data() + a, kBlock) == 0) continue;
    for (std::uint32_t b = a; b < a + kBlock; ++b)
      if (window_[b] != shadow_[b]) {
        write(static_cast<std::uint16_t>(b), window_[b], r);
        show(static_cast<std::uint16_t>(b), r);
      }
  }
}

std::uint8_t VgaMemory::read_value(std::uint16_t a, const VgaRegisters &r) const {
  const unsigned address = r.chain4() ? a & ~3u : a;
  if (r.read_mode1()) {
    // Colour compare: a bit is set where every plane not ignored matches the colour.
    std::uint8_t differ = 0;
    for (int p = 0; p < 4; ++p)
      if (r.gc[7] >> p & 1) differ |= planes_[p][address] ^ (r.gc[2] >> p & 1 ? 0xFF : 0x00);
    return static_cast<std::uint8_t>(~differ);
  }
  return planes_[r.chain4() ? a & 3 : r.read_map()][address];
}

// Unchained in read mode 0, the planes that stores reach: their byte where they agree (so a
// store of it changes nothing), else a byte none of them holds (so a store of any of theirs is
// seen).
std::uint8_t VgaMemory::view(std::uint16_t a, const VgaRegisters &r) const {
  const std::uint8_t mask = r.map_mask();
  if (r.chain4() || r.read_mode1() || !mask) return read_value(a, r);
  const std::uint8_t v = planes_[__builtin_ctz(mask)][a];
  bool agree = true;
  unsigned held = 0;  // which of FFh, FEh, ... FBh the planes hold
  for (int p = 0; p < 4; ++p) {
    if (!(mask >> p & 1)) continue;
    const std::uint8_t b = planes_[p][a];
    agree &= b == v;
    if (b >= 0xFB) held |= 1u << (0xFF - b);
  }
  return agree ? v : static_cast<std::uint8_t>(0xFF - __builtin_ctz(~held));
}

std::uint8_t VgaMemory::cpu_read(std::uint16_t a, const VgaRegisters &r) {
  if (plain_) {
    for (int p = 0; p < 4; ++p) latch_[p] = window_[(a & ~3u) | static_cast<unsigned>(p)];
    return window_[a];
  }
  if (window_[a] != shadow_[a]) write(a, window_[a], r);  // a store made before this read
  const unsigned address = r.chain4() ? a & ~3u : a;
  for (int p = 0; p < 4; ++p) latch_[p] = planes_[p][address];
  show(a, r);
  return read_value(a, r);
}

void VgaMemory::cpu_write(std::uint16_t a, std::uint8_t v, const VgaRegisters &r) {
  if (plain_) {
    window_[a] = v;
    return;
  }
  if (window_[a] != shadow_[a]) write(a, window_[a], r);
  write(a, v, r);
  show(a, r);
}

void VgaMemory::write(std::uint16_t a, std::uint8_t v, const VgaRegisters &r) {
  std::uint8_t mask = r.map_mask();
  unsigned address = a;
  if (r.chain4()) {
    mask &= static_cast<std::uint8_t>(1u << (a & 3));
    address = a & ~3u;
  }
  if (!mask) return;
  const int rotate = r.gc[3] & 7;
  const std::uint8_t function = r.gc[3] >> 3 & 3;
  const auto rotated = static_cast<std::uint8_t>((v >> rotate | v << (8 - rotate)) & 0xFF);
  std::uint8_t bits = r.gc[8];
  if (r.write_mode() == 3) bits &= rotated;
  for (int p = 0; p < 4; ++p) {
    if (!(mask >> p & 1)) continue;
    const std::uint8_t set = r.gc[0] >> p & 1 ? 0xFF : 0x00;
    std::uint8_t data;
    switch (r.write_mode()) {
      case 1:
        planes_[p][address] = latch_[p];
        continue;
      case 2:
        data = v >> p & 1 ? 0xFF : 0x00;
        break;
      case 3:
        data = set;
        break;
      default:
        data = r.gc[1] >> p & 1 ? set : rotated;
        break;
    }
    data = alu(data, latch_[p], function);
    planes_[p][address] = static_cast<std::uint8_t>((data & bits) | (latch_[p] & ~bits));
  }
}

}  // namespace pc
