// The process's start for the desktop host: the program's main runs in a window.
#include "host/desktop/desktop.h"
#include "runtime.h"

extern "C" int __wrap_main(int argc, char **argv, char **envp) {
  dos::set_arguments(argc, argv, envp);
  if (!dos::map_fixed_views()) return 1;
  dos::install_asm_traps();
  return desktop_run(dos::program_name(), dos::run_program);
}
