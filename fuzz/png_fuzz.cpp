// vgapic's PNG reader: whatever it accepts is a picture of a size some output holds, with an
// index for every pixel; whatever it refuses says why.
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "tools/vgapic/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  vgapic::Picture pic;
  std::string error;
  const vgapic::PngRead r = vgapic::read_png(as_file(data, size), pic, error);
  if (r == vgapic::PngRead::kOk) {
    if (pic.width <= 0 || pic.height <= 0 || !vgapic::fits_any_output(pic.width, pic.height) ||
        pic.pixels.size() != static_cast<size_t>(pic.width) * pic.height)
      abort();
  } else if (error.empty()) {
    abort();
  }
  return 0;
}
