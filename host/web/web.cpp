#include "web.h"

#include <cstdio>
#include <exception>

#include "console_route.h"
#include "mix_audio.h"
#include "page.h"
#include "pc/cpu.h"
#include "pc/machine.h"
#include "web_host.h"
#ifdef __EMSCRIPTEN_PTHREADS__
#include "retrace_kick.h"
#endif

extern "C" int web_run(const char *title, int (*program)(void)) {
  static host::WebHost clock;  // the page reads it until the page is closed
  pc::Machine &m = pc::Machine::get();
  m.reset();
  m.mouse.connect(true);
  m.attach(&clock);
  host::start_page(clock);
  host::wait_for_start();
  host::start_mix();
  int status;
  {
    host::ConsoleRoute console;
    pc::cpu::ProgramThread cpu(true);
#ifdef __EMSCRIPTEN_PTHREADS__
    host::RetraceKick kick(clock);
#endif
    try {
      status = program();
    } catch (const pc::ProgramExit &e) {
      status = e.status;
    } catch (const std::exception &e) {
      std::fprintf(stderr, "%s: %s\n", title, e.what());
      status = 70;
    }
    // One more retrace publishes what the program left on the screen, for the page to show.
    m.wait(pc::next_retrace_start(clock.now()) + 1, false);
  }
  host::end_mix();
  host::end_page(status);
  m.attach(nullptr);
  return status;
}
