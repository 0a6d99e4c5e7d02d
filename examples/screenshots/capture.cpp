// Writes each example, run headless, as examples/screenshots/<name>.gif (a short animation, the
// GIF the desktop host's F11 records) or <name>.png (one frame, where every frame has new
// colours and an animation would be large).
#include <cstdio>
#include <filesystem>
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
  std::int64_t frame;   // the frame of the picture
  std::int64_t frames;  // or, for an animation, how many from the start
};

const Shot kShots[] = {{"fades", fades_main, 230, 0},
                       {"cycling", cycling_main, 20, 0},
                       {"shapes", shapes_main, 0, 130},  // until the boxes are back
                       {"sprites", sprites_main, 0, 240},
                       {"showpcx", showpcx_main, 5, 0}};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: example_screenshots FOLDER\n");
    return 2;
  }
  int failed = 0;
  for (const Shot &s : kShots) {
    const bool animation = s.frames > 0;
    const std::string path = std::string(argv[1]) + "/" + s.name + (animation ? ".gif" : ".png");
    bool written = animation;
    host::HeadlessOptions o;
    const std::int64_t last = animation ? s.frames : s.frame + 1;
    o.script.keys(last, {0x01, 0x81});  // Esc
    if (animation) {
      std::filesystem::remove(path);
      o.gif = path;
      o.gif_frames = s.frames;
    } else {
      o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
        if (frame == s.frame) written = host::write_png(host::capture_frame(m, frame), path);
      };
    }
    const host::HeadlessResult r = host::run_headless(s.program, o);
    if (r.status != 0 || !written || !r.error.empty()) {
      std::fprintf(stderr, "%s: status %d, %s %s\n", s.name, r.status,
                   written ? "written" : "not written", r.error.c_str());
      ++failed;
    } else {
      std::printf("%s\n", path.c_str());
    }
  }
  return failed ? 1 : 0;
}
