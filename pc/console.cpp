#include "console.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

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
  int passthrough;  // the real descriptor when it is a file or a pipe, or -1
};

void write_all(int fd, const char *data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// The whole of a write is the PC's time, the copy to the real standard output included.
void to_console(const Sink &sink, const char *data, std::size_t size) {
  HeavyCall call;
  if (sink.transcript) sink.transcript->append(data, size);
  if (sink.passthrough >= 0) write_all(sink.passthrough, data, size);
  console_write(data, size);
}

ssize_t write_console(void *cookie, const char *data, std::size_t size) {
  to_console(*static_cast<Sink *>(cookie), data, size);
  return static_cast<ssize_t>(size);
}

// std::cout and std::cerr, unbuffered like the stdio stream, so the three keep their order.
class ConsoleBuf final : public std::streambuf {
 public:
  explicit ConsoleBuf(Sink sink) : sink_(sink) {}

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    to_console(sink_, &c, 1);
    return ch;
  }
  std::streamsize xsputn(const char *s, std::streamsize n) override {
    to_console(sink_, s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  Sink sink_;
};

int passthrough_fd(int fd, bool wanted) {
  return wanted && !::isatty(fd) ? fd : -1;
}

int close_console(void *cookie) {
  delete static_cast<Sink *>(cookie);
  return 0;
}
#endif

int pending_scan = -1;  // the scan code that getch owes after returning 0

}  // namespace

void console_write(const char *data, std::size_t size) {
  HeavyCall call;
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
  std::cout.flush();
  std::cerr.flush();
  const Sink out{transcript, passthrough_fd(STDOUT_FILENO, passthrough)};
  stream_ = fopencookie(new Sink(out), "w", {nullptr, write_console, nullptr, close_console});
  std::setvbuf(stream_, nullptr, _IONBF, 0);
  // The program's alone, and without the stream's lock: an interrupt handler that prints while
  // the program's own print is in the console (which takes interrupts at its exit, as the PC's
  // code does) would otherwise wait on a lock its own thread holds.
  __fsetlocking(stream_, FSETLOCKING_BYCALLER);
  stdout = stream_;
  out_ = std::make_unique<ConsoleBuf>(out);
  err_ = std::make_unique<ConsoleBuf>(Sink{nullptr, passthrough_fd(STDERR_FILENO, passthrough)});
  saved_out_ = std::cout.rdbuf(out_.get());
  saved_err_ = std::cerr.rdbuf(err_.get());
  pending_scan = -1;
}

ConsoleOutput::~ConsoleOutput() {
  std::cout.rdbuf(saved_out_);
  std::cerr.rdbuf(saved_err_);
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
