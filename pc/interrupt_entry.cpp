#include "interrupt_entry.h"

#if PC_INTERRUPT_ENTRY

#include <cstddef>
#include <cstring>

namespace pc::cpu {
namespace {

// The interrupted registers: the general ones in the order of the signal context (r8 to r15,
// rdi, rsi, rbp, rbx, rdx, rax, rcx, rsp, rip, rflags), then the floating-point state as XSAVE
// (or FXSAVE) laid it out. The entry's unwind table and its code depend on these offsets.
constexpr int kGeneral = 18;
constexpr std::size_t kFpuBytes = 8192;
struct alignas(64) Frame {
  std::uint64_t general[kGeneral];
  std::uint64_t xsave_mask;  // the components XRSTOR puts back; 0: FXRSTOR's legacy area only
  std::uint64_t fpu_bytes;
  alignas(64) std::uint8_t fpu[kFpuBytes];
};
static_assert(offsetof(Frame, general) == 0 && offsetof(Frame, xsave_mask) == 144 &&
              offsetof(Frame, fpu) == 192);
static_assert(REG_R8 == 0 && REG_RSP == 15 && REG_RIP == 16 && REG_EFL == 17);

// Written by the signal handler, copied by the entry onto its own stack before anything else
// may interrupt it (the handler leaves the thread inside the PC's own code).
Frame pending;

// What the kernel puts after the legacy area of the state when it saved it with XSAVE.
constexpr std::uint32_t kXstateMagic = 0x46505853;
struct SoftwareBytes {
  std::uint32_t magic, extended_size;
  std::uint64_t features;
  std::uint32_t xstate_size;
};
constexpr std::size_t kSoftwareBytesAt = 464, kLegacyBytes = 512;

}  // namespace
}  // namespace pc::cpu

extern "C" {
extern char pc_cpu_interrupt_entry[], pc_cpu_interrupt_entry_end[];
__attribute__((used, visibility("hidden"))) std::uint64_t pc_cpu_resume_rip;

__attribute__((used, visibility("hidden"))) void pc_cpu_take_frame(void *to) {
  std::memcpy(to, &pc::cpu::pending, offsetof(pc::cpu::Frame, fpu) + pc::cpu::pending.fpu_bytes);
}
}

namespace pc::cpu {

bool redirect_to_entry(ucontext_t *uc) {
  greg_t *g = uc->uc_mcontext.gregs;
  const auto *fpu = reinterpret_cast<const std::uint8_t *>(uc->uc_mcontext.fpregs);
  if (!fpu) return false;
  SoftwareBytes sw;
  std::memcpy(&sw, fpu + kSoftwareBytesAt, sizeof sw);
  const bool xsave = sw.magic == kXstateMagic;
  const std::size_t bytes = xsave ? sw.xstate_size : kLegacyBytes;
  if (bytes > kFpuBytes) return false;
  std::memcpy(pending.general, g, sizeof pending.general);
  std::memcpy(pending.fpu, fpu, bytes);
  pending.fpu_bytes = bytes;
  pending.xsave_mask = xsave ? sw.features : 0;
  // Below the red zone of the interrupted code, aligned for the state's 64 bytes.
  const auto rsp = static_cast<std::uint64_t>(g[REG_RSP]);
  g[REG_RSP] = static_cast<greg_t>((rsp - 128 - sizeof(Frame)) & ~std::uint64_t{63});
  g[REG_RIP] = reinterpret_cast<greg_t>(pc_cpu_interrupt_entry);
  return true;
}

bool in_entry_code(std::uintptr_t pc) {
  return pc >= reinterpret_cast<std::uintptr_t>(pc_cpu_interrupt_entry) &&
         pc < reinterpret_cast<std::uintptr_t>(pc_cpu_interrupt_entry_end);
}

}  // namespace pc::cpu

// rsp points at the Frame. From the first call on, the unwind table describes the caller as the
// interrupted code: its rsp, rip and every register read from the Frame, as a signal frame (the
// rip is the next instruction, not a return address).
asm(R"(
  .text
  .p2align 4
  .globl pc_cpu_interrupt_entry
  .hidden pc_cpu_interrupt_entry
  .type pc_cpu_interrupt_entry, @function
pc_cpu_interrupt_entry:
  .cfi_startproc simple
  .cfi_signal_frame
  .cfi_escape 0x0f, 0x04, 0x77, 0xf8, 0x00, 0x06
  .cfi_escape 0x10, 0x08, 0x02, 0x77, 0x00
  .cfi_escape 0x10, 0x09, 0x02, 0x77, 0x08
  .cfi_escape 0x10, 0x0a, 0x02, 0x77, 0x10
  .cfi_escape 0x10, 0x0b, 0x02, 0x77, 0x18
  .cfi_escape 0x10, 0x0c, 0x02, 0x77, 0x20
  .cfi_escape 0x10, 0x0d, 0x02, 0x77, 0x28
  .cfi_escape 0x10, 0x0e, 0x02, 0x77, 0x30
  .cfi_escape 0x10, 0x0f, 0x02, 0x77, 0x38
  .cfi_escape 0x10, 0x05, 0x03, 0x77, 0xc0, 0x00
  .cfi_escape 0x10, 0x04, 0x03, 0x77, 0xc8, 0x00
  .cfi_escape 0x10, 0x06, 0x03, 0x77, 0xd0, 0x00
  .cfi_escape 0x10, 0x03, 0x03, 0x77, 0xd8, 0x00
  .cfi_escape 0x10, 0x01, 0x03, 0x77, 0xe0, 0x00
  .cfi_escape 0x10, 0x00, 0x03, 0x77, 0xe8, 0x00
  .cfi_escape 0x10, 0x02, 0x03, 0x77, 0xf0, 0x00
  .cfi_escape 0x10, 0x10, 0x03, 0x77, 0x80, 0x01
  mov %rsp, %rdi
  call pc_cpu_take_frame
  call pc_cpu_serve_interrupt@PLT
  mov 144(%rsp), %rax
  test %rax, %rax
  jz 1f
  mov %rax, %rdx
  shr $32, %rdx
  xrstor64 192(%rsp)
  jmp 2f
1:
  fxrstor64 192(%rsp)
2:
  mov 128(%rsp), %rax
  mov %rax, pc_cpu_resume_rip(%rip)
  pushq 136(%rsp)
  popfq
  mov 0(%rsp), %r8
  mov 8(%rsp), %r9
  mov 16(%rsp), %r10
  mov 24(%rsp), %r11
  mov 32(%rsp), %r12
  mov 40(%rsp), %r13
  mov 48(%rsp), %r14
  mov 56(%rsp), %r15
  mov 64(%rsp), %rdi
  mov 72(%rsp), %rsi
  mov 80(%rsp), %rbp
  mov 88(%rsp), %rbx
  mov 96(%rsp), %rdx
  mov 104(%rsp), %rax
  mov 112(%rsp), %rcx
  mov 120(%rsp), %rsp
  jmp *pc_cpu_resume_rip(%rip)
  .cfi_endproc
  .size pc_cpu_interrupt_entry, .-pc_cpu_interrupt_entry
  .globl pc_cpu_interrupt_entry_end
  .hidden pc_cpu_interrupt_entry_end
pc_cpu_interrupt_entry_end:
)");
#endif
