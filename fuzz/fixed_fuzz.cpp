// The four loaders of files of one length.
#include <vector>

#include "fuzz/fuzz_file.h"
#include "vga/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::vector<unsigned char> screen(64000);
  static signed char pal[768];
  const char *f = as_file(data, size);
  const int16_t results[] = {LoadPal(f, pal), LoadRaw(f, screen.data()),
                             LoadPic(f, pal, screen.data()), LoadPicHead(f, pal, screen.data())};
  int loaded = 0;
  for (int16_t r : results) loaded += r == 1;
  if (loaded > 1) abort();  // each length belongs to one format
  return 0;
}
