/*
 * Encodes a composed frame as an RGBA PNG through libpng's simplified API, into memory or straight
 * to a file, each time from pixels converted by pc::to_rgba.
 */
#include <png.h>

#include <cstdio>

#include "headless.h"

namespace host {

bool png_bytes(const pc::Frame &f, std::vector<std::uint8_t> &out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(f.width);
  image.height = static_cast<png_uint_32>(f.height);
  image.format = PNG_FORMAT_RGBA;
  const std::vector<std::uint8_t> rgba = pc::to_rgba(f);
  png_alloc_size_t size = 0;
  // This first pass writes nothing and only reports the size needed; a failure here leaves `out`
  // untouched. Row stride 0 means tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
    return false;
  // The second pass sets `size` to the bytes really written.
  out.resize(size);
  return true;
}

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
