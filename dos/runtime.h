// What the DOS runtime's parts share: the program's start, its thread, its memory views.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

#include "pc/clock.h"

union REGS;
struct SREGS;

namespace dos {

// Keeps the arguments of the process for the program's own main.
void set_arguments(int argc, char **argv, char **envp);
// Runs the program's main on the calling thread (the PC's program thread) and then its atexit
// handlers; returns its status. exit() from within ends it through pc_exit.
int run_program();
// Ends the program with `status` from anywhere on its thread without unwinding (from code that
// has no frames to unwind through), as interrupt 21h AH 4Ch does.
[[noreturn]] void end_program(int status);
// When the program started, on the clock of the PC's host.
pc::Nanos program_start();
// The title of the program's window: its file name.
const char *program_name();

// Maps the PC's memory at the fixed addresses DOS programs use; false, after saying why on
// standard error, when an address is taken.
bool map_fixed_views();
// Whether map_fixed_views has mapped them.
bool views_mapped();
// Serves the int, in and out instructions of the program's own inline assembly.
void install_asm_traps();

// While alive, standard input and std::cin are DOS's console when they are neither a file nor a
// pipe: lines typed on the PC's keyboard (interrupt 16h), edited as DOS edited them and echoed
// on the screen, a Ctrl-Z ending the input.
class ConsoleInput {
 public:
  ConsoleInput();
  ~ConsoleInput();
  ConsoleInput(const ConsoleInput &) = delete;
  ConsoleInput &operator=(const ConsoleInput &) = delete;

 private:
  std::FILE *saved_ = nullptr, *stream_ = nullptr;
  std::unique_ptr<std::streambuf> in_;
  std::streambuf *saved_in_ = nullptr;
};

// Interrupt 31h, the DPMI host's services for DOS/4GW programs (dpmi.cpp).
void dpmi_host(union REGS &r, const struct SREGS *s);

// A DOS program's file name as fopen finds it (files.cpp): the path of the file it names, in any
// case or by its 8.3 form; `create`: a name to create, found in another case only.
std::string resolve_path(const std::string &path, bool create);
// A name as DOS listed it: itself in capitals when it is an 8.3 name, else its short alias.
std::string name_83(const std::string &name);

// The program's pointer whose low 32 bits `low` are, a pointer cast to unsigned (heap.cpp). Weak:
// a link without the program's heap (the runtime's own tests) has none.
bool widen_pointer(std::uint32_t low, std::uintptr_t &full) __attribute__((weak));

// The linear address a pointer into any view of the PC's memory stands for.
bool linear_of(std::uintptr_t address, std::uint32_t &linear);

}  // namespace dos
