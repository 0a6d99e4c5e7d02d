#include <png.h>

#include <cstdio>

#include "headless.h"

namespace host {

bool write_png(const pc::Frame &f, const std::string &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(f.width);
  image.height = static_cast<png_uint_32>(f.height);
  image.format = PNG_FORMAT_RGBA;
  const std::vector<std::uint8_t> rgba = pc::to_rgba(f);
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace host
