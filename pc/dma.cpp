/*
 * Feeds a device bytes from conventional memory, using addresses, counts and modes set through
 * ports. Port writes fill a channel's base registers and its running copies; read() advances the
 * copies and, under auto-init, reloads them from the base at terminal count. The four channels
 * share one flip-flop, so a lone byte access to one swaps the halves for the next.
 */
#include "dma.h"

#include "conventional_memory.h"
#include "machine.h"

namespace pc {
namespace {

// Page register ports of channels 0 to 3.
constexpr std::uint16_t kPagePorts[4] = {0x87, 0x83, 0x81, 0x82};

}  // namespace

void Dma::install(Machine &m) {
  reset();
  m.map_ports(0x00, 0x0F, this);
  for (std::uint16_t p : kPagePorts) m.map_ports(p, p, this);
}

void Dma::reset() {
  for (Channel &c : channels_) c = Channel{};
  masks_ = 0x0F;
  terminal_ = 0;
  high_ = false;
}

bool Dma::read(int channel, std::uint8_t &byte) {
  if (masks_ & (1 << channel)) return false;
  Channel &c = channels_[channel];
  byte = pc_conventional()[(static_cast<std::uint32_t>(c.page) << 16) | c.address];
  // The address wraps in 16 bits and never carries into the page: counting up, FFFFh is followed
  // by 0000h of the same page.
  c.address = static_cast<std::uint16_t>(c.mode & 0x20 ? c.address - 1 : c.address + 1);
  // The test sees the count before the decrement, so a count of 3 yields four bytes, the last one
  // still returning true.
  if (c.count-- != 0) return true;
  terminal_ |= static_cast<std::uint8_t>(1 << channel);
  if (c.mode & 0x10) {
    c.address = c.base_address;
    c.count = c.base_count;
  } else {
    masks_ |= static_cast<std::uint8_t>(1 << channel);
  }
  return true;
}

std::uint8_t Dma::in(std::uint16_t port) {
  if (port < 8) {
    const Channel &c = channels_[port >> 1];
    const std::uint16_t v = port & 1 ? c.count : c.address;
    const bool high = high_;
    high_ = !high_;
    return static_cast<std::uint8_t>(high ? v >> 8 : v);
  }
  if (port == 0x08) {
    const std::uint8_t s = terminal_;
    terminal_ = 0;
    return s;
  }
  for (int i = 0; i < 4; ++i)
    if (port == kPagePorts[i]) return channels_[i].page;
  return 0xFF;
}

void Dma::out(std::uint16_t port, std::uint8_t value) {
  if (port < 8) {
    Channel &c = channels_[port >> 1];
    std::uint16_t &base = port & 1 ? c.base_count : c.base_address;
    // With the flip-flop clear, 34h and then 12h give 1234h. Each write also copies the whole base
    // to the running register, discarding its progress.
    base = high_ ? static_cast<std::uint16_t>((base & 0xFF) | value << 8)
                 : static_cast<std::uint16_t>((base & 0xFF00) | value);
    (port & 1 ? c.count : c.address) = base;
    high_ = !high_;
    return;
  }
  const auto bit = static_cast<std::uint8_t>(1 << (value & 3));
  switch (port) {
    case 0x0A:
      masks_ = value & 4 ? masks_ | bit : masks_ & ~bit;
      return;
    case 0x0B:
      channels_[value & 3].mode = value;
      return;
    case 0x0C:
      high_ = false;
      return;
    case 0x0D:
      return reset();  // master clear
    case 0x0F:
      masks_ = value & 0x0F;
      return;
    default:
      break;
  }
  for (int i = 0; i < 4; ++i)
    if (port == kPagePorts[i]) channels_[i].page = value;
}

}  // namespace pc
