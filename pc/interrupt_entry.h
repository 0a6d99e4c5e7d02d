// Where the program's thread takes a hardware interrupt that reaches it in its own code (x86-64):
// the signal handler keeps the interrupted registers and sends the thread on to the entry, which
// serves the machine (pc_cpu_serve_interrupt) outside the handler and then resumes the
// interrupted code with every register as it was. An exception thrown meanwhile (the program
// ended from an interrupt handler) unwinds through the entry into the interrupted code.
#pragma once

// Not under ThreadSanitizer, whose runtime hands the signal handler a copy of the registers: the
// handler serves the machine there (see cpu.h).
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_THREAD__)
#define PC_INTERRUPT_ENTRY 1
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#undef PC_INTERRUPT_ENTRY
#endif
#endif
#endif

#if PC_INTERRUPT_ENTRY
#include <ucontext.h>

#include <cstdint>

namespace pc::cpu {

// Signal handler: keeps the registers of `uc` and makes it return into the entry. False when the
// floating-point state is larger than the entry keeps.
bool redirect_to_entry(ucontext_t *uc);
// Whether `pc` is in the entry's own instructions, where it resumes the interrupted code.
bool in_entry_code(std::uintptr_t pc);

}  // namespace pc::cpu

// Called only from the entry's assembly, which link-time optimisation cannot see into.
#if defined(__clang__)
#define PC_CALLED_FROM_ASM __attribute__((used))
#else
#define PC_CALLED_FROM_ASM __attribute__((used, externally_visible))
#endif

// Defined by the CPU: serves the machine until nothing is left to take.
extern "C" PC_CALLED_FROM_ASM void pc_cpu_serve_interrupt();
#endif
