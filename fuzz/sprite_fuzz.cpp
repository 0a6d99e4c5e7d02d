// Sprite files: LoadSpr, and LoadSprite of one frame, then drawing what loaded.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "vga/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::vector<unsigned char> screen(64000);
  unsigned char *frame = nullptr;
  if (LoadSpr(as_file(data, size), &frame) == 1) {
    if (frame[1] <= 200) PutSprite(0, 0, frame, screen.data());
    std::free(frame);
  } else if (frame) {
    abort();  // a failure hands out no block
  }
  // The frame name is the base name with "1.spr" after it: the memfd gets that name as a link.
  static const std::string dir = [] {
    char t[] = "/tmp/vgakit-fuzz-XXXXXX";
    return std::string(mkdtemp(t));
  }();
  const std::string base = dir + "/s", link = base + "1.spr";
  unlink(link.c_str());
  if (symlink(as_file(data, size), link.c_str()) != 0) abort();
  t_sprite s;
  std::memset(&s, 0, sizeof s);
  if (LoadSprite(base.c_str(), &s, 1) == 1) {
    if (s.ancho != s.frame[0][0]) abort();
    FreeSprite(&s, s.num_frames);
  } else if (s.frame[0]) {
    abort();
  }
  return 0;
}
