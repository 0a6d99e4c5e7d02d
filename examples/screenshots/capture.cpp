// Writes one frame of each example, run headless, as examples/screenshots/<name>.png.
#include <cstdio>
#include <string>

#include "examples/cycling/cycling.h"
#include "examples/fades/fades.h"
#include "examples/shapes/shapes.h"
#include "examples/showpcx/showpcx.h"
#include "examples/sprites/sprites.h"
#include "host/headless/headless.h"

namespace {

struct Shot {
  const char *name;
  int (*program)(void);
  std::int64_t frame;  // the frame shown in the README
};

const Shot kShots[] = {{"fades", fades_main, 230},
                       {"cycling", cycling_main, 20},
                       {"shapes", shapes_main, 40},
                       {"sprites", sprites_main, 60},
                       {"showpcx", showpcx_main, 5}};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_screenshots FOLDER\n");
    return 2;
  }
  int failed = 0;
  for (const Shot &s : kShots) {
    const std::string path = std::string(argv[1]) + "/" + s.name + ".png";
    bool written = false;
    host::HeadlessOptions o;
    o.script.keys(s.frame + 1, {0x01, 0x81});  // Esc
    o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
      if (frame == s.frame) written = host::write_png(host::capture_frame(m, frame), path);
    };
    const host::HeadlessResult r = host::run_headless(s.program, o);
    if (r.status != 0 || !written) {
      std::fprintf(stderr, "%s: status %d, %s\n", s.name, r.status,
                   written ? "written" : "not written");
      ++failed;
    } else {
      std::printf("%s\n", path.c_str());
    }
  }
  return failed ? 1 : 0;
}
