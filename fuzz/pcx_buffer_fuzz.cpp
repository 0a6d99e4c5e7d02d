// PCX pictures decoded into a screen buffer of exactly 64000 bytes at any place: the first
// four bytes of the input are the column and row, the rest is the file.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "vga/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  int16_t off[2];
  std::memcpy(off, data, sizeof off);
  std::vector<unsigned char> screen(64000);
  signed char pal[768];
  LoadPcx(as_file(data + 4, size - 4), off[0], off[1], pal, screen.data());
  return 0;
}
