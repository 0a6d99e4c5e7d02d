// Writes the headless host's frames for the input the browser tests give the same programs, as
// binary PPM files in the folder named on the command line: the pictures a page must show.
#include <cstdio>
#include <string>
#include <vector>

#include "examples/fades/fades.h"
#include "host/headless/headless.h"
#include "raton/raton.h"
#include "tecleo/tecleo.h"

namespace {

struct Shot {
  std::string name;
  std::int64_t frame;  // captured as this frame's retrace begins
  std::int64_t phase;  // the frame whose cursor blink phase it shows
};

struct Case {
  int (*program)();
  host::Script script;
  std::vector<Shot> shots;
};

bool write_ppm(const pc::Frame &f, const std::string &path) {
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P6\n%d %d\n255\n", f.width, f.height);
  for (const std::uint32_t p : f.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                  static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_reference FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<Case> cases;
  // tecleo: the greeting with the cursor in both phases; after a key, the dot in the middle.
  cases.push_back(
      {tecleo_main,
       {},
       {{"tecleo-greeting-on", 5, 0}, {"tecleo-greeting-off", 5, 16}, {"tecleo-dot", 40, 40}}});
  cases.back().script.keys(10, {0x1E, 0x9E}).keys(60, {0x01}).keys(63, {0x81});
  // raton: the pointer at driver position (200, 100) with no button, then both to leave.
  cases.push_back({raton_main, {}, {{"raton-200-100", 40, 40}}});
  cases.back().script.keys(5, {0x1E, 0x9E}).mouse(10, 200, 100, 0).mouse(60, 200, 100, 3);
  // fades: the first picture fully faded in (64 frames of fade, then 70 shown).
  cases.push_back({fades_main, {}, {{"fades-dawn", 100, 100}}});
  cases.back().script.keys(150, {0x01, 0x81});

  int failures = 0;
  for (const Case &c : cases) {
    host::HeadlessOptions o;
    o.script = c.script;
    int written = 0;
    o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
      for (const Shot &s : c.shots)
        if (s.frame == frame)
          written += write_ppm(host::capture_frame(m, s.phase), folder + "/" + s.name + ".ppm");
    };
    const host::HeadlessResult r = host::run_headless(c.program, o);
    if (r.status != 0 || written != static_cast<int>(c.shots.size())) {
      std::fprintf(stderr, "web_reference: %s: status %d, %d of %zu frames written %s\n",
                   c.shots.front().name.c_str(), r.status, written, c.shots.size(),
                   r.error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
