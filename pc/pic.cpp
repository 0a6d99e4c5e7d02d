#include "pic.h"

#include "cpu.h"
#include "machine.h"

namespace pc {

void Pic::install(Machine &m) {
  reset();
  m.map_ports(kPortPicCommand, kPortPicMask, this);
}

void Pic::reset() {
  for (auto &r : requests_) r.store(0, std::memory_order_relaxed);
  isr_ = imr_ = 0;
  read_isr_ = false;
}

void Pic::raise(int irq) {
  if (imr_ & (1 << irq))
    raise_once(irq);
  else
    requests_[irq].fetch_add(1, std::memory_order_release);
}

void Pic::raise_once(int irq) {
  std::uint32_t none = 0;
  requests_[irq].compare_exchange_strong(none, 1, std::memory_order_release);
}

int Pic::next() const {
  for (int irq = 0; irq < kLines; ++irq) {
    if (isr_ & (1 << irq)) return -1;
    if (!(imr_ & (1 << irq)) && requests_[irq].load(std::memory_order_acquire)) return irq;
  }
  return -1;
}

void Pic::acknowledge(int irq) {
  requests_[irq].fetch_sub(1, std::memory_order_acq_rel);
  isr_ |= static_cast<std::uint8_t>(1 << irq);
}

std::uint8_t Pic::in(std::uint16_t port) {
  if (port == kPortPicMask) return imr_;
  if (read_isr_) return isr_;
  std::uint8_t irr = 0;
  for (int irq = 0; irq < kLines; ++irq)
    if (requests_[irq].load(std::memory_order_relaxed)) irr |= static_cast<std::uint8_t>(1 << irq);
  return irr;
}

// Runs on the program's thread: an unmask or an end of interrupt may let a request through at the
// exit of this port access.
void Pic::out(std::uint16_t port, std::uint8_t value) {
  cpu::attention.store(true, std::memory_order_relaxed);
  if (port == kPortPicMask) {
    imr_ = value;
    // Masking keeps one request of a line, as the request latch does.
    for (int irq = 0; irq < kLines; ++irq)
      if ((imr_ & (1 << irq)) && requests_[irq].load(std::memory_order_relaxed) > 1)
        requests_[irq].store(1, std::memory_order_relaxed);
    return;
  }
  if ((value & 0x18) == 0x08) {  // OCW3: which register port 20h reads
    if (value & 0x02) read_isr_ = value & 0x01;
    return;
  }
  if ((value & 0x18) != 0x00) return;  // ICW1: the machine keeps its own programming
  const int ocw2 = value & 0xE0;
  if (ocw2 == 0x20) {  // non-specific EOI: the highest priority in service
    for (int irq = 0; irq < kLines; ++irq)
      if (isr_ & (1 << irq)) {
        isr_ &= static_cast<std::uint8_t>(~(1 << irq));
        break;
      }
  } else if (ocw2 == 0x60) {  // specific EOI
    isr_ &= static_cast<std::uint8_t>(~(1 << (value & 7)));
  }
}

}  // namespace pc
