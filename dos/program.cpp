#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/console.h"
#include "pc/cpu.h"
#include "pc/machine.h"
#include "runtime.h"

// The linker sends the C library's start, exit and atexit here (--wrap), so that the program's
// main runs on the PC's program thread and its exit ends only the program.
#ifdef __EMSCRIPTEN__
// A wasm main has two parameters, whatever the program declares: clang gives every main that
// signature, and a call of another traps.
extern "C" int __real_main(int argc, char **argv);
#else
extern "C" int __real_main(int argc, char **argv, char **envp);
#endif
extern "C" void __real_exit(int status) __attribute__((noreturn));

namespace dos {
namespace {

int arg_count = 0;
char **arg_values = nullptr;
char **environment = nullptr;
thread_local bool on_program_thread = false;
std::vector<void (*)(void)> exit_handlers;
pc::Nanos started = 0;
std::jmp_buf *ending = nullptr;
int ended_with = 0;

void run_exit_handlers() {
  while (!exit_handlers.empty()) {
    void (*handler)(void) = exit_handlers.back();
    exit_handlers.pop_back();
    handler();
  }
  std::fflush(nullptr);
}

}  // namespace

void set_arguments(int argc, char **argv, char ** /*envp*/) {
  arg_count = argc;
  arg_values = argv;
  // The sound card as the machine's start-up files announced it, for programs that look
  // (pc/sound_card.h); one the user set stays.
  setenv("BLASTER", "A220 I5 D1 T3", 0);
  environment = environ;
}

const char *program_name() {
  if (!arg_values || !arg_values[0]) return "dos";
  const char *slash = std::strrchr(arg_values[0], '/');
  return slash ? slash + 1 : arg_values[0];
}

pc::Nanos program_start() {
  return started;
}

void end_program(int status) {
  ended_with = status;
  std::longjmp(*ending, 1);
}

int run_program() {
  on_program_thread = true;
  exit_handlers.clear();
  started = pc::Machine::get().host().now();
#ifndef __EMSCRIPTEN__
  ConsoleInput console;
#endif
  std::jmp_buf env;
  ending = &env;
  if (setjmp(env)) pc_exit(ended_with);
#ifdef __EMSCRIPTEN__
  const int status = __real_main(arg_count, arg_values);
#else
  const int status = __real_main(arg_count, arg_values, environment);
#endif
  run_exit_handlers();
  return status;
}

}  // namespace dos

extern "C" int __wrap_atexit(void (*handler)(void)) {
  pc::cpu::Guard guard;
  dos::exit_handlers.push_back(handler);
  return 0;
}

extern "C" void __wrap_exit(int status) {
  if (!dos::on_program_thread) __real_exit(status);
  dos::run_exit_handlers();
  pc_exit(status);
}
