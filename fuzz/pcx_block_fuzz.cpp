// PCX pictures decoded into image blocks, which are then drawn centred.
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "vga/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::vector<unsigned char> screen(64000);
  signed char pal[768];
  unsigned char *img = nullptr;
  const int16_t r = CargaPcx(as_file(data, size), pal, &img);
  if (r == 1) {
    // Width and height come low byte first: 40 01 C8 00 in hex is 320 by 200, the largest size
    // allowed here.
    const unsigned w = img[0] | img[1] << 8, h = img[2] | img[3] << 8;
    if (w > 320 || h > 200) abort();
    PutImageCenter(img, screen.data());
    std::free(img);
  } else if (img) {
    // Nothing here frees a block that came with a failure.
    abort();
  }
  return 0;
}
