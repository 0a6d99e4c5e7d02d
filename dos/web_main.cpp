// The process's start for the web host: the program's main runs in the page's canvas. The
// export keeps the name main, by which emscripten finds the start of a program.
#include "host/web/web.h"
#include "runtime.h"

// The program's name, written by vgakit-cc --web (a browser's argv[0] is "./this.program").
extern "C" const char vgakit_dos_title[] __attribute__((weak));

extern "C" __attribute__((export_name("main"))) int __wrap_main(int argc, char **argv) {
  dos::set_arguments(argc, argv, nullptr);
  return web_run(vgakit_dos_title ? vgakit_dos_title : dos::program_name(), dos::run_program);
}
