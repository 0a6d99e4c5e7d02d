// Time as DOS programs count it: clock() in the BIOS ticks of the PC's timer (18.2065 to the
// second) since the program started, delay() and sleep() as waits of the PC's host, and the
// speaker through PIT channel 2 and port 61h.
#include <ctime>

#include "dos.h"
#include "dpmi.h"
#include "pc/cpu.h"
#include "pc/machine.h"
#include "runtime.h"

namespace {

constexpr long double kTickNs = 65536.0L * 1e9L / 1193182.0L;
constexpr long double kCountsPerNs = UCLOCKS_PER_SEC / 1e9L;

std::clock_t ticks_at(pc::Nanos t) {
  return static_cast<std::clock_t>((t - dos::program_start()) / kTickNs);
}

}  // namespace

// A spin on clock() would never let the headless host's clock move, and burns a core on the
// desktop: the third identical answer in a row waits for the next tick instead.
extern "C" std::clock_t __wrap_clock(void) {
  static std::clock_t last = -1;
  static int repeats = 0;
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  std::clock_t now = ticks_at(m.host().now());
  if (now == last && ++repeats >= 2) {
    const auto next = static_cast<pc::Nanos>((now + 1) * kTickNs) + dos::program_start() + 1;
    m.wait(next, false);
    now = ticks_at(m.host().now());
  }
  if (now != last) repeats = 0;
  last = now;
  return now;
}

// uclock likewise: an answer the same as the last waits for the PIT's next count, which on the
// headless host's clock is the only way it moves on.
extern "C" uclock_t uclock(void) {
  static uclock_t last = -1;
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  const auto at = [&m] {
    return static_cast<uclock_t>((m.host().now() - dos::program_start()) * kCountsPerNs);
  };
  uclock_t now = at();
  if (now == last) {
    m.wait(m.host().now() + static_cast<pc::Nanos>(1 / kCountsPerNs) + 1, false);
    now = at();
  }
  last = now;
  return now;
}

extern "C" {

void delay(unsigned milliseconds) {
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  m.wait(m.host().now() + static_cast<pc::Nanos>(milliseconds) * 1'000'000, false);
}

void __dpmi_yield(void) {
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  m.wait(m.pit.next_tick(), true);
}

unsigned sleep(unsigned seconds) {
  delay(seconds * 1000);
  return 0;
}

// Channel 2 as a square wave of the frequency, its gate and the speaker on.
void sound(unsigned frequency) {
  if (frequency < 19) frequency = 19;  // the divisor's 16 bits
  const unsigned divisor = 1193182 / frequency;
  outportb(0x43, 0xB6);
  outportb(0x42, static_cast<unsigned char>(divisor));
  outportb(0x42, static_cast<unsigned char>(divisor >> 8));
  outportb(0x61, static_cast<unsigned char>(inportb(0x61) | 0x03));
}

void nosound(void) {
  outportb(0x61, static_cast<unsigned char>(inportb(0x61) & ~0x03));
}

}  // extern "C"
