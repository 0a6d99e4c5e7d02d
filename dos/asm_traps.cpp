// The program's own int, in, out, cli, sti and hlt instructions (inline assembly of the DOS
// compilers) served by the PC, as a virtual-8086 monitor serves them. In user mode on x86-64
// each of them faults (a general protection fault: SIGSEGV at the instruction). pushf and popf
// do not, and would neither see nor set the PC's interrupt flag: vgakit-cc writes them as cli
// and sti behind an operand-size (16-bit) or address-size (32-bit) prefix, which fault too,
// beside a lea that moves the stack pointer (vgakit_dos/asm.h). The fault's handler only keeps
// the thread's registers and sends it on to `serve` below its stack; serve runs the instruction
// on the PC outside any signal handler, then executes a ud2 whose handler (SIGILL) puts the kept
// registers back, the results in them and the instruction pointer past the instruction. Other
// faults go on to the handlers that were there before.
#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstring>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "runtime.h"

extern "C" char vgakit_dos_asm_resume[];  // the ud2 that ends serve

namespace dos {
namespace {

struct Instruction {
  enum Kind { kNone, kInt, kIn, kOut, kCli, kSti, kHlt, kPushf, kPopf } kind = kNone;
  int number = 0;  // interrupt or port; -1: the port in DX
  int bytes = 1;   // of the port access, or of the flags pushed or popped
  int length = 0;
};

// What the program's thread was doing when its instruction faulted.
struct Trap {
  gregset_t regs;
  _libc_fpstate fpu;
  bool fpu_kept;
  Instruction instruction;
};
thread_local Trap trap;

struct sigaction previous_segv, previous_ill;

Instruction decode(const std::uint8_t *code) {
  Instruction i;
  // vgakit-cc's pushf and popf: cli and sti behind a prefix, which no compiler writes.
  if ((code[0] == 0x66 || code[0] == 0x67) && (code[1] == 0xFA || code[1] == 0xFB))
    return {code[1] == 0xFA ? Instruction::kPushf : Instruction::kPopf, 0, code[0] == 0x66 ? 2 : 4,
            2};
  if (code[0] == 0xFA) return {Instruction::kCli, 0, 0, 1};
  if (code[0] == 0xFB) return {Instruction::kSti, 0, 0, 1};
  if (code[0] == 0xF4) return {Instruction::kHlt, 0, 0, 1};
  int at = 0, size = 4;
  if (code[at] == 0x66) size = 2, ++at;
  const std::uint8_t op = code[at];
  if (op == 0xCD) return {Instruction::kInt, code[at + 1], 0, at + 2};
  const bool immediate = (op & 0xFC) == 0xE4;       // E4 to E7: the port in the instruction
  if (!immediate && (op & 0xFC) != 0xEC) return i;  // EC to EF: the port in DX
  i.kind = (op & 2) ? Instruction::kOut : Instruction::kIn;
  i.number = immediate ? code[at + 1] : -1;
  i.bytes = (op & 1) ? size : 1;
  i.length = at + (immediate ? 2 : 1);
  return i;
}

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

void port_access(const Instruction &i, greg_t *g) {
  const auto port = i.number >= 0 ? static_cast<std::uint16_t>(i.number) : low16(g[REG_RDX]);
  if (i.kind == Instruction::kOut) {
    const auto value = static_cast<std::uint64_t>(g[REG_RAX]);
    for (int b = 0; b < i.bytes; ++b)
      outportb(static_cast<std::uint16_t>(port + b), static_cast<std::uint8_t>(value >> 8 * b));
    return;
  }
  std::uint64_t value = 0;
  for (int b = 0; b < i.bytes; ++b)
    value |= std::uint64_t{inportb(static_cast<std::uint16_t>(port + b))} << 8 * b;
  set_low(g[REG_RAX], value, i.bytes);
}

// hlt: the program is idle until the next interrupt request, the timer's next tick or a key,
// and takes it if its flag is set. With the flag cleared the request waits for sti (where a CPU
// would halt for good).
void halt() {
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  m.wait(m.pit.next_tick(), true);
}

constexpr std::uint64_t kInterruptFlag = 0x200;
// What popf sets besides the interrupt flag: carry, parity, adjust, zero, sign, direction and
// overflow.
constexpr std::uint64_t kPoppedFlags = 0xCD5;

// The flags as a 16- or 32-bit pushf pushes them, with the PC's interrupt flag, at the top of the
// program's stack (the lea before it made the room); popf takes them back from there, and the
// interrupt flag with them (the lea after it frees the room).
void push_flags(int bytes, greg_t *g) {
  std::uint64_t flags = static_cast<std::uint64_t>(g[REG_EFL]) & ~kInterruptFlag;
  if (pc::Machine::get().interrupt_flag()) flags |= kInterruptFlag;
  std::memcpy(reinterpret_cast<void *>(g[REG_RSP]), &flags, static_cast<std::size_t>(bytes));
}

void pop_flags(int bytes, greg_t *g) {
  std::uint64_t flags = 0;
  std::memcpy(&flags, reinterpret_cast<const void *>(g[REG_RSP]), static_cast<std::size_t>(bytes));
  g[REG_EFL] = static_cast<greg_t>((static_cast<std::uint64_t>(g[REG_EFL]) & ~kPoppedFlags) |
                                   (flags & kPoppedFlags));
  if (flags & kInterruptFlag)
    pc_enable();
  else
    pc_disable();
}

// Entered by the fault's handler in place of the instruction, on the program's thread.
[[noreturn]] void serve() {
  greg_t *g = trap.regs;
  const Instruction i = trap.instruction;
  try {
    switch (i.kind) {
      case Instruction::kInt:
        software_interrupt(i.number, g);
        break;
      case Instruction::kCli:
        pc_disable();
        break;
      case Instruction::kSti:
        pc_enable();
        break;
      case Instruction::kHlt:
        halt();
        break;
      case Instruction::kPushf:
        push_flags(i.bytes, g);
        break;
      case Instruction::kPopf:
        pop_flags(i.bytes, g);
        break;
      default:
        port_access(i, g);
    }
  } catch (const pc::ProgramExit &e) {
    end_program(e.status);  // interrupt 21h AH 4Ch
  }
  g[REG_RIP] += i.length;
  asm volatile(".globl vgakit_dos_asm_resume\nvgakit_dos_asm_resume: ud2");
  __builtin_unreachable();
}

// Only what is safe in a signal handler: copies of the registers.
void on_fault(int sig, siginfo_t *info, void *context) {
  auto *uc = static_cast<ucontext_t *>(context);
  greg_t *g = uc->uc_mcontext.gregs;
  // A protection fault of the CPU carries no address of its own; a fault of memory does.
  const Instruction i = info->si_code == SI_KERNEL
                            ? decode(reinterpret_cast<const std::uint8_t *>(g[REG_RIP]))
                            : Instruction{};
  if (i.kind == Instruction::kNone) {
    sigaction(sig, &previous_segv, nullptr);  // the fault happens again, for the one before
    return;
  }
  std::memcpy(trap.regs, g, sizeof trap.regs);
  trap.fpu_kept = uc->uc_mcontext.fpregs != nullptr;
  if (trap.fpu_kept) std::memcpy(&trap.fpu, uc->uc_mcontext.fpregs, sizeof trap.fpu);
  trap.instruction = i;
  // Below the red zone of the code that faulted, aligned as for a call.
  g[REG_RSP] = static_cast<greg_t>(((static_cast<std::uint64_t>(g[REG_RSP]) - 256) & ~15ull) - 8);
  g[REG_RIP] = reinterpret_cast<greg_t>(&serve);
}

void on_resume(int sig, siginfo_t *, void *context) {
  auto *uc = static_cast<ucontext_t *>(context);
  if (uc->uc_mcontext.gregs[REG_RIP] != reinterpret_cast<greg_t>(vgakit_dos_asm_resume)) {
    sigaction(sig, &previous_ill, nullptr);
    return;
  }
  std::memcpy(uc->uc_mcontext.gregs, trap.regs, sizeof trap.regs);
  if (trap.fpu_kept && uc->uc_mcontext.fpregs)
    std::memcpy(uc->uc_mcontext.fpregs, &trap.fpu, sizeof trap.fpu);
}

void handle(int sig, void (*handler)(int, siginfo_t *, void *), struct sigaction &previous) {
  struct sigaction a;
  std::memset(&a, 0, sizeof a);
  a.sa_sigaction = handler;
  a.sa_flags = SA_SIGINFO;
  sigemptyset(&a.sa_mask);
  // The PC's interrupt signal waits until the registers are kept or put back: taken inside
  // these handlers, it would serve the machine in a signal handler.
  sigaddset(&a.sa_mask, SIGURG);
  sigaction(sig, &a, &previous);
}

}  // namespace

void install_asm_traps() {
  handle(SIGSEGV, on_fault, previous_segv);
  handle(SIGILL, on_resume, previous_ill);
}

}  // namespace dos
