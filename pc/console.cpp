#include "console.h"

#include <unistd.h>

#include <cstdio>

#include "console_output.h"
#include "interrupts.h"
#include "machine.h"

namespace pc {
namespace {

void teletype(std::uint8_t ch) {
  pc_regs r{};
  r.h.ah = 0x0E;
  r.h.al = ch;
  r.h.bl = kGraphicsTextColour;
  pc_int(0x10, &r);
}

#ifndef __EMSCRIPTEN__
// Emscripten's stdout cannot be replaced: the web host routes file descriptor 1 itself.
struct Sink {
  std::string *transcript;
  bool passthrough;  // the real stdout is a file or a pipe
};

ssize_t write_console(void *cookie, const char *data, std::size_t size) {
  auto *sink = static_cast<Sink *>(cookie);
  if (sink->transcript) sink->transcript->append(data, size);
  if (sink->passthrough) {
    for (std::size_t done = 0; done < size;) {
      ssize_t n = ::write(STDOUT_FILENO, data + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  console_write(data, size);
  return static_cast<ssize_t>(size);
}

int close_console(void *cookie) {
  delete static_cast<Sink *>(cookie);
  return 0;
}
#endif

int pending_scan = -1;  // the scan code that getch owes after returning 0

}  // namespace

void console_write(const char *data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    auto ch = static_cast<std::uint8_t>(data[i]);
    if (ch == '\n') {
      teletype('\r');
      teletype('\n');
    } else if (ch == '\t') {
      pc_regs r{};
      r.h.ah = 0x03;
      pc_int(0x10, &r);
      for (int col = r.h.dl; col < (r.h.dl / 8 + 1) * 8; ++col) teletype(' ');
    } else {
      teletype(ch);
    }
  }
}

#ifndef __EMSCRIPTEN__
ConsoleOutput::ConsoleOutput(std::string *transcript, bool passthrough) : saved_(stdout) {
  std::fflush(stdout);
  auto *sink = new Sink{transcript, passthrough && !::isatty(STDOUT_FILENO)};
  stream_ = fopencookie(sink, "w", {nullptr, write_console, nullptr, close_console});
  std::setvbuf(stream_, nullptr, _IONBF, 0);
  stdout = stream_;
  pending_scan = -1;
}

ConsoleOutput::~ConsoleOutput() {
  stdout = saved_;
  std::fclose(stream_);
}
#endif

}  // namespace pc

extern "C" {

void clrscr(void) {
  pc_regs r{};
  r.h.ah = 0x0F;
  pc_int(0x10, &r);
  const std::uint8_t cols = r.h.ah;
  const bool graphics = r.h.al == 0x13;
  r = pc_regs{};
  r.h.ah = 0x06;
  r.h.bh = graphics ? 0 : pc::kTextAttribute;
  r.h.dh = pc::kTextRows - 1;
  r.h.dl = static_cast<std::uint8_t>(cols - 1);
  pc_int(0x10, &r);
  gotoxy(1, 1);
}

void gotoxy(int x, int y) {
  pc_regs r{};
  r.h.ah = 0x02;
  r.h.dh = static_cast<std::uint8_t>(y - 1);
  r.h.dl = static_cast<std::uint8_t>(x - 1);
  pc_int(0x10, &r);
}

int getch(void) {
  if (pc::pending_scan >= 0) {
    int scan = pc::pending_scan;
    pc::pending_scan = -1;
    return scan;
  }
  pc_regs r{};
  r.h.ah = 0x00;
  pc_int(0x16, &r);
  if (r.h.al == 0 || (r.h.al == 0xE0 && r.h.ah != 0)) {
    pc::pending_scan = r.h.ah;
    return 0;
  }
  return r.h.al;
}

void pc_exit(int status) {
  std::fflush(stdout);
  pc_regs r{};
  r.h.ah = 0x4C;
  r.h.al = static_cast<std::uint8_t>(status);
  pc_int(0x21, &r);
  throw pc::ProgramExit{status};  // not reached: the service ends the program
}

}  // extern "C"
