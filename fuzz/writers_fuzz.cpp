// vgapic's PCX, CEL and PIC writers read back by the toolkit's loaders: every picture the
// writers take comes back with the same pixels and the same palette in 6 bits.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "tools/vgapic/encode.h"
#include "vga/vga.h"

namespace {

// The input as a picture: two bytes of width (1 to 320), one of height (1 to 200), then the
// palette and pixels from the rest, repeated.
vgapic::Picture picture_of(const uint8_t *data, size_t size, int w, int h) {
  vgapic::Picture pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < 768; ++i) pic.rgb[i] = size ? data[i % size] : 0;
  for (size_t i = 0; i < pic.pixels.size(); ++i)
    pic.pixels[i] = size ? data[(i * 7 + 3) % size] : 0;
  return pic;
}

void same_palette(const vgapic::Picture &pic, const signed char *pal) {
  for (int i = 0; i < 768; ++i)
    if (pal[i] != (pic.rgb[i] >> 2)) abort();
}

void same_block(const vgapic::Picture &pic, const unsigned char *img) {
  if ((img[0] | img[1] << 8) != pic.width || (img[2] | img[3] << 8) != pic.height ||
      std::memcmp(img + 4, pic.pixels.data(), pic.pixels.size()) != 0)
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const int w = 1 + (data[0] | data[1] << 8) % 320, h = 1 + data[2] % 200;
  data += 3;
  size -= 3;
  const vgapic::Picture pic = picture_of(data, size, w, h);
  signed char pal[768];
  unsigned char *img = nullptr;
  const vgapic::Bytes pcx = vgapic::encode_pcx(pic);
  if (CargaPcx(as_file(pcx.data(), pcx.size()), pal, &img) != 1) abort();
  same_palette(pic, pal);
  same_block(pic, img);
  std::free(img);
  img = nullptr;
  if (vgapic::cel_limit(pic).empty()) {
    const vgapic::Bytes cel = vgapic::encode_cel(pic);
    if (LoadCel(as_file(cel.data(), cel.size()), pal, &img) != 1) abort();
    same_palette(pic, pal);
    same_block(pic, img);
    std::free(img);
  }
  static std::vector<unsigned char> screen(64000);
  const vgapic::Picture full = picture_of(data, size, 320, 200);
  const vgapic::Bytes pic_file = vgapic::encode_pic(full);
  if (LoadPic(as_file(pic_file.data(), pic_file.size()), pal, screen.data()) != 1 ||
      std::memcmp(screen.data(), full.pixels.data(), 64000) != 0)
    abort();
  same_palette(full, pal);
  return 0;
}
