#include "vga_memory.h"

#include <cstring>

namespace pc {
namespace {

std::uint8_t view_key(const VgaRegisters &r) {
  return static_cast<std::uint8_t>(r.read_map() | (r.read_mode1() ? 4 : 0) | (r.chain4() ? 8 : 0));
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

void VgaMemory::clear() {
  std::memset(window_, 0, 65536);
  for (Plane &p : planes_) p.fill(0);
  plain_ = true;
  view_key_ = 8;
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
  if (!r.chain4() && !r.read_mode1()) {
    std::memcpy(window_, planes_[r.read_map()].data(), 65536);
    std::memcpy(shadow_.data(), window_, 65536);
    return;
  }
  for (std::uint32_t a = 0; a < 65536; ++a) show(static_cast<std::uint16_t>(a), r);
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

std::uint8_t VgaMemory::view(std::uint16_t a, const VgaRegisters &r) const {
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

std::uint8_t VgaMemory::cpu_read(std::uint16_t a, const VgaRegisters &r) {
  if (plain_) {
    for (int p = 0; p < 4; ++p) latch_[p] = window_[(a & ~3u) | static_cast<unsigned>(p)];
    return window_[a];
  }
  if (window_[a] != shadow_[a]) write(a, window_[a], r);  // a store made before this read
  const unsigned address = r.chain4() ? a & ~3u : a;
  for (int p = 0; p < 4; ++p) latch_[p] = planes_[p][address];
  show(a, r);
  return view(a, r);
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
