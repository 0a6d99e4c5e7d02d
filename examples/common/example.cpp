/*
 * Finds the examples' files and polls the keyboard through interrupt 16h, once a frame while
 * waiting.
 */
#include "examples/common/example.h"

#include <unistd.h>

#include <string>

#include "pc/interrupts.h"
#include "vga/vga.h"

const char *asset(const char *name) {
  static std::string path;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  path.assign(exe, n > 0 ? static_cast<std::size_t>(n) : 0);
  // Without a slash, rfind's npos + 1 wraps to 0, leaving a relative "assets/" path. The next call
  // overwrites the returned string.
  path = path.substr(0, path.rfind('/') + 1) + "assets/" + name;
  return path.c_str();
}

bool esc_pressed(void) {
  pc_regs r{};
  r.h.ah = 0x01;  // a key waiting?
  pc_int(0x16, &r);
  while (r.x.ax != 0) {
    const bool esc = r.h.ah == 0x01;
    r.h.ah = 0x00;  // take it
    pc_int(0x16, &r);
    if (esc) return true;
    r.h.ah = 0x01;
    pc_int(0x16, &r);
  }
  return false;
}

bool wait_or_esc(int n) {
  for (int i = 0; i < n; ++i) {
    if (esc_pressed()) return true;
    WaitRetrace();
  }
  return esc_pressed();
}
