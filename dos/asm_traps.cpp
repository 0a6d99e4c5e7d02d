// The program's own int, in and out instructions (inline assembly of the DOS compilers) served
// by the PC, as a virtual-8086 monitor serves them. In user mode on x86-64 each of them faults
// (a general protection fault: SIGSEGV with the instruction at the faulting address); the
// handler decodes it, runs it on the PC with the thread's registers, writes the results back
// and steps past it. Any other fault goes to the handler that was there before.
#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstring>

#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "runtime.h"

namespace dos {
namespace {

struct sigaction previous;

std::uint16_t low16(greg_t r) {
  return static_cast<std::uint16_t>(r);
}

void set_low(greg_t &r, std::uint64_t value, int bytes) {
  const std::uint64_t mask = bytes == 8 ? ~0ull : (1ull << (8 * bytes)) - 1;
  r = static_cast<greg_t>((static_cast<std::uint64_t>(r) & ~mask) | (value & mask));
}

void software_interrupt(int n, greg_t *g) {
  pc_regs r{};
  r.x.ax = low16(g[REG_RAX]);
  r.x.bx = low16(g[REG_RBX]);
  r.x.cx = low16(g[REG_RCX]);
  r.x.dx = low16(g[REG_RDX]);
  r.x.si = low16(g[REG_RSI]);
  r.x.di = low16(g[REG_RDI]);
  r.x.flags = low16(g[REG_EFL]);
  pc_int(n, &r);
  set_low(g[REG_RAX], r.x.ax, 2);
  set_low(g[REG_RBX], r.x.bx, 2);
  set_low(g[REG_RCX], r.x.cx, 2);
  set_low(g[REG_RDX], r.x.dx, 2);
  set_low(g[REG_RSI], r.x.si, 2);
  set_low(g[REG_RDI], r.x.di, 2);
  // The carry and zero flags are the services' answers.
  const std::uint64_t answer = (r.x.flags & 0x40) | (r.x.cflag ? 1 : 0);
  g[REG_EFL] = static_cast<greg_t>((static_cast<std::uint64_t>(g[REG_EFL]) & ~0x41ull) | answer);
}

// The length of the instruction at `code` when it is one of ours, after serving it; else 0.
int serve(const std::uint8_t *code, greg_t *g) {
  int at = 0, size = 4;
  if (code[at] == 0x66) size = 2, ++at;
  const std::uint8_t op = code[at];
  if (op == 0xCD) {
    software_interrupt(code[at + 1], g);
    return at + 2;
  }
  const bool immediate = (op & 0xFC) == 0xE4;       // E4 to E7: the port in the instruction
  if (!immediate && (op & 0xFC) != 0xEC) return 0;  // EC to EF: the port in DX
  const auto port = immediate ? std::uint16_t{code[at + 1]} : low16(g[REG_RDX]);
  const int bytes = (op & 1) ? size : 1;
  if (op & 2) {  // out
    const auto value = static_cast<std::uint64_t>(g[REG_RAX]);
    for (int i = 0; i < bytes; ++i)
      outportb(static_cast<std::uint16_t>(port + i), static_cast<std::uint8_t>(value >> 8 * i));
  } else {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= std::uint64_t{inportb(static_cast<std::uint16_t>(port + i))} << 8 * i;
    set_low(g[REG_RAX], value, bytes);
  }
  return at + (immediate ? 2 : 1);
}

void on_fault(int sig, siginfo_t *info, void *context) {
  auto *uc = static_cast<ucontext_t *>(context);
  greg_t *g = uc->uc_mcontext.gregs;
  const auto *code = reinterpret_cast<const std::uint8_t *>(g[REG_RIP]);
  // A protection fault of the CPU carries no address of its own; a fault of memory does.
  const bool protection = info->si_code == SI_KERNEL;
  int length = 0;
  try {
    length = protection ? serve(code, g) : 0;
  } catch (...) {
    // The program ended inside a service (interrupt 21h AH 4Ch): unwind out of the handler,
    // with the signals it held let in again.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGSEGV);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    throw;
  }
  if (length) {
    g[REG_RIP] += length;
    return;
  }
  sigaction(sig, &previous, nullptr);  // the fault happens again, for the handler before ours
}

}  // namespace

void install_asm_traps() {
  struct sigaction a;
  std::memset(&a, 0, sizeof a);
  a.sa_sigaction = on_fault;
  a.sa_flags = SA_SIGINFO;
  sigemptyset(&a.sa_mask);
  sigaction(SIGSEGV, &a, &previous);
}

}  // namespace dos
