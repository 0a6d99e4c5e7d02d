// While alive, the process's stdout, std::cout and std::cerr go to the console: onto the screen
// of the current mode, unbuffered as a DOS console is and in the order written, and on to the
// real standard output (standard error for std::cerr) when that is a file or a pipe, so scripts
// read exactly what a program printed.
#pragma once

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

namespace pc {

class ConsoleOutput {
 public:
  // `transcript`, when given, also receives every byte; `passthrough` sends the bytes on to
  // the real standard output when that is no terminal.
  explicit ConsoleOutput(std::string *transcript = nullptr, bool passthrough = true);
  ~ConsoleOutput();
  ConsoleOutput(const ConsoleOutput &) = delete;
  ConsoleOutput &operator=(const ConsoleOutput &) = delete;

 private:
  std::FILE *saved_;
  std::FILE *stream_;
  std::unique_ptr<std::streambuf> out_, err_;
  std::streambuf *saved_out_, *saved_err_;
};

// Writes text to the screen as the console does: '\n' starts the next line, '\t' goes to the
// next multiple of 8 columns.
void console_write(const char *data, std::size_t size);

}  // namespace pc
