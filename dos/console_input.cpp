// Standard input as DOS's console. A program of the period read its keyboard through stdin
// (gets, scanf, getchar): DOS read a line from the BIOS keyboard with its own editing, echoing
// it, and handed the line over when Enter was pressed. Here stdin becomes a stream whose reads
// do the same over interrupt 16h, so the wait for a key is the PC's wait, which the host can
// end at any time. A file or a pipe on standard input stays the program's input.
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#include <string>
#include <vector>

#include "pc/console_output.h"
#include "pc/interrupts.h"
#include "runtime.h"

namespace dos {
namespace {

constexpr std::size_t kLineMax = 127;  // DOS's buffer of 128 bytes, Enter's CR among them
constexpr char kEndOfFile = 0x1A;      // Ctrl-Z

struct Console {
  std::string ready;     // what the program has still to read of the last line
  bool ending = false;   // a Ctrl-Z came after `ready`: the read after it is the end
  std::string previous;  // the last line typed, which F1 and F3 copy from, as DOS's template
};

int cursor_column() {
  pc_regs r{};
  r.h.ah = 0x03;
  pc_int(0x10, &r);
  return r.h.dl;
}

void echo(const char *text, std::size_t size) {
  pc::console_write(text, size);
}

// One line as DOS's buffered input edits it.
class LineEditor {
 public:
  explicit LineEditor(const std::string &previous) : previous_(previous) {}

  std::string edit() {
    for (;;) {
      pc_regs r{};
      r.h.ah = 0x00;
      pc_int(0x16, &r);
      const std::uint8_t ch = r.h.al, scan = r.h.ah;
      if (ch == '\r') {
        echo("\n", 1);
        return typed_;
      }
      if (ch == 0 || (ch == 0xE0 && scan != 0)) {
        extended(scan);
      } else if (ch == '\b') {
        erase();
      } else if (ch == 27) {  // Esc: the line is dropped and typed again below
        echo("\\\n", 2);
        typed_.clear();
        widths_.clear();
      } else {
        put(static_cast<char>(ch));
      }
    }
  }

 private:
  void extended(std::uint8_t scan) {
    switch (scan) {
      case 0x4B:  // Left
        erase();
        break;
      case 0x3B:  // F1 and Right: the previous line's next character
      case 0x4D:
        if (typed_.size() < previous_.size()) put(previous_[typed_.size()]);
        break;
      case 0x3D:  // F3: the rest of the previous line
        while (typed_.size() < previous_.size() && typed_.size() < kLineMax)
          put(previous_[typed_.size()]);
        break;
      default:
        break;
    }
  }

  // Control characters show as ^X, a tab as the spaces to the next stop; each is kept in the
  // line with the width it took on the screen, for Backspace to take back.
  void put(char c) {
    if (typed_.size() >= kLineMax) return;  // full: DOS beeps and keeps the line
    const int before = cursor_column();
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t') {
      const char shown[2] = {'^', static_cast<char>(u + '@')};
      echo(shown, 2);
    } else {
      echo(&c, 1);
    }
    const int after = cursor_column();
    typed_ += c;
    widths_.push_back(after > before ? after - before : 1);
  }

  void erase() {
    if (typed_.empty()) return;
    for (int i = 0; i < widths_.back(); ++i) echo("\b \b", 3);
    typed_.pop_back();
    widths_.pop_back();
  }

  const std::string &previous_;
  std::string typed_;
  std::vector<int> widths_;
};

ssize_t read_console(void *cookie, char *data, std::size_t size) {
  Console &c = *static_cast<Console *>(cookie);
  if (c.ready.empty()) {
    if (c.ending) {
      c.ending = false;
      return 0;
    }
    const std::string line = LineEditor(c.previous).edit();
    c.previous = line;
    // The C library's text mode ends the input at a Ctrl-Z; what came before it is read first.
    const std::size_t end = line.find(kEndOfFile);
    if (end == std::string::npos) {
      c.ready = line + '\n';
    } else {
      c.ready = line.substr(0, end);
      if (c.ready.empty()) return 0;
      c.ending = true;
    }
  }
  const std::size_t n = std::min(size, c.ready.size());
  std::memcpy(data, c.ready.data(), n);
  c.ready.erase(0, n);
  return static_cast<ssize_t>(n);
}

// fflush(stdin), which the compilers' libraries took to drop what was typed and not yet read,
// reaches the stream as a seek back over the unread rest: the console drops it too.
int seek_console(void *cookie, off64_t *offset, int whence) {
  Console &c = *static_cast<Console *>(cookie);
  if (whence != SEEK_CUR || *offset > 0) {
    errno = ESPIPE;
    return -1;
  }
  if (*offset < 0) {
    c.ready.clear();
    c.ending = false;
  }
  *offset = 0;
  return 0;
}

int close_console(void *cookie) {
  delete static_cast<Console *>(cookie);
  return 0;
}

// A terminal, /dev/null (a program started from a desktop's menu) or no standard input at all:
// the keyboard is the only console the program has.
bool console_wanted() {
  struct stat st {};
  if (::fstat(STDIN_FILENO, &st) != 0) return true;
  return !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode) &&
         !S_ISBLK(st.st_mode);
}

}  // namespace

ConsoleInput::ConsoleInput() {
  if (!console_wanted()) return;
  stream_ = fopencookie(new Console, "r", {read_console, nullptr, seek_console, close_console});
  if (!stream_) return;
  // Without the stream's lock, as the console's output: the host's fflush(NULL) when the window
  // closes must not wait for a program that waits for a key.
  __fsetlocking(stream_, FSETLOCKING_BYCALLER);
  saved_ = stdin;
  stdin = stream_;
  in_ = std::make_unique<__gnu_cxx::stdio_sync_filebuf<char>>(stream_);
  saved_in_ = std::cin.rdbuf(in_.get());
}

ConsoleInput::~ConsoleInput() {
  if (!stream_) return;
  std::cin.rdbuf(saved_in_);
  stdin = saved_;
  std::fclose(stream_);
}

}  // namespace dos
