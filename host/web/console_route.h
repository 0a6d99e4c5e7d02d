// While alive, what the program's thread writes to file descriptor 1 goes to the console (the
// screen of the current mode), unbuffered as a DOS console is, and line by line to the
// browser's console. Emscripten's stdout cannot be replaced, so the write itself is wrapped.
#pragma once

namespace host {

// The program goes idle: a line it has begun goes to the browser's console as it is, so that a
// prompt shows there while the program waits.
void flush_console_line();

class ConsoleRoute {
 public:
  ConsoleRoute();
  ~ConsoleRoute();
  ConsoleRoute(const ConsoleRoute &) = delete;
  ConsoleRoute &operator=(const ConsoleRoute &) = delete;
};

}  // namespace host
