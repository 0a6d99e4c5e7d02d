// Writes the pattern program's first frame in mode 13h, as the headless host composes it, to
// the PNG file named on the command line.
#include <cstdio>
#include <string>

#include "host/headless/headless.h"
#include "pattern/pattern.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pattern_capture OUT.png\n");
    return 2;
  }
  const std::string out = argv[1];
  bool written = false;
  host::HeadlessOptions o;
  o.script.keys(3, {0x1E, 0x9E});
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    if (frame == 1 && m.vga.graphics())
      written = host::write_png(host::capture_frame(m, frame), out);
  };
  host::HeadlessResult r = host::run_headless(pattern_main, o);
  if (r.status != 0 || !written) {
    std::fprintf(stderr, "pattern_capture: status %d, frame %s\n", r.status,
                 written ? "written" : "not written");
    return 1;
  }
  return 0;
}
