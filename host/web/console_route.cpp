#include "console_route.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#include <wasi/api.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console_output.h"

// The linker's --wrap of __wasi_fd_write sends every write here; the real one stays reachable.
extern "C" __wasi_errno_t __real___wasi_fd_write(__wasi_fd_t fd, const __wasi_ciovec_t *iovs,
                                                 size_t count, __wasi_size_t *written);

namespace host {
namespace {

thread_local bool routed = false;  // only the program's own thread writes to the console
thread_local std::string line;
// The unfinished line last shown when the program went idle: a program that prints the same
// status at every frame (with the cursor moved back) logs it once, not once a frame.
thread_local std::string shown;

void log_line(char *text) {
  EM_ASM({ console.log(UTF8ToString($0)); }, text);
  std::free(text);
}

void flush_line() {
#ifdef __EMSCRIPTEN_PTHREADS__
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, log_line, strdup(line.c_str()));
#else
  log_line(strdup(line.c_str()));
#endif
  line.clear();
}

// The shortest text that `s` repeats whole (s itself when it repeats none), by the prefix
// function: a status printed at every frame, several frames in one idle wait.
std::string_view repeated(std::string_view s) {
  thread_local std::vector<std::size_t> border;
  border.assign(s.size(), 0);
  for (std::size_t i = 1, k = 0; i < s.size(); ++i) {
    while (k > 0 && s[i] != s[k]) k = border[k - 1];
    if (s[i] == s[k]) ++k;
    border[i] = k;
  }
  const std::size_t period = s.size() - border.back();
  return s.size() % period == 0 ? s.substr(0, period) : s;
}

}  // namespace

void flush_console_line() {
  if (!routed || line.empty()) return;
  const std::string_view text = repeated(line);
  if (text == shown) {
    line.clear();
    return;
  }
  shown = text;
  line = shown;
  flush_line();
}

ConsoleRoute::ConsoleRoute() {
  std::fflush(stdout);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  routed = true;
}

ConsoleRoute::~ConsoleRoute() {
  std::fflush(stdout);
  routed = false;
  if (!line.empty()) flush_line();
}

}  // namespace host

extern "C" __wasi_errno_t __wrap___wasi_fd_write(__wasi_fd_t fd, const __wasi_ciovec_t *iovs,
                                                 size_t count, __wasi_size_t *written) {
  if (fd != 1 || !host::routed) return __real___wasi_fd_write(fd, iovs, count, written);
  __wasi_size_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    const char *data = reinterpret_cast<const char *>(iovs[i].buf);
    pc::console_write(data, iovs[i].buf_len);
    for (size_t j = 0; j < iovs[i].buf_len; ++j) {
      if (data[j] == '\n') {
        host::shown.clear();
        host::flush_line();
      } else
        host::line += data[j];
    }
    total += iovs[i].buf_len;
  }
  *written = total;
  return __WASI_ERRNO_SUCCESS;
}
