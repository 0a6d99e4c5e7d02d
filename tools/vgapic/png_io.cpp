#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <map>

namespace vgapic {
namespace {

struct Image {
  png_image png{};
  Image() { png.version = PNG_IMAGE_VERSION; }
  ~Image() { png_image_free(&png); }
};

bool read_indexed(Image &im, Picture &out) {
  im.png.format = PNG_FORMAT_RGB_COLORMAP;
  std::array<std::uint8_t, 768> map{};
  if (!png_image_finish_read(&im.png, nullptr, out.pixels.data(), 0, map.data())) return false;
  out.rgb = map;
  return true;
}

PngRead read_direct(Image &im, Picture &out, std::string &error) {
  im.png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(im.png));
  if (!png_image_finish_read(&im.png, nullptr, rgba.data(), 0, nullptr)) {
    error = im.png.message;
    return PngRead::kNotPng;
  }
  bool transparent = false;
  for (std::size_t i = 3; i < rgba.size(); i += 4) transparent |= rgba[i] == 0;
  std::map<std::uint32_t, std::uint8_t> index;
  int next = transparent ? 1 : 0;
  for (std::size_t p = 0; p < out.pixels.size(); ++p) {
    const std::uint8_t *c = &rgba[p * 4];
    if (c[3] == 0) {
      out.pixels[p] = 0;
      continue;
    }
    const std::uint32_t key = c[0] << 16 | c[1] << 8 | c[2];
    auto [it, added] = index.try_emplace(key, static_cast<std::uint8_t>(next));
    if (added) {
      if (next == 256) {
        error = "it has more than 256 colours; reduce it to 256 colours or fewer first";
        return PngRead::kTooManyColours;
      }
      for (int k = 0; k < 3; ++k) out.rgb[next * 3 + k] = c[k];
      ++next;
    }
    out.pixels[p] = it->second;
  }
  return PngRead::kOk;
}

}  // namespace

PngRead read_png(const std::string &path, Picture &out, std::string &error) {
  if (std::FILE *f = std::fopen(path.c_str(), "rb"))
    std::fclose(f);
  else
    return PngRead::kCannotOpen;
  Image im;
  if (!png_image_begin_read_from_file(&im.png, path.c_str())) {
    error = im.png.message;
    return PngRead::kNotPng;
  }
  out.width = static_cast<int>(im.png.width);
  out.height = static_cast<int>(im.png.height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  out.rgb.fill(0);
  if (im.png.format & PNG_FORMAT_FLAG_COLORMAP) {
    if (read_indexed(im, out)) return PngRead::kOk;
    error = im.png.message;
    return PngRead::kNotPng;
  }
  return read_direct(im, out, error);
}

bool write_png(const Picture &pic, const std::string &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pic.width);
  image.height = static_cast<png_uint_32>(pic.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  return png_image_write_to_file(&image, path.c_str(), 0, pic.pixels.data(), 0, pic.rgb.data()) !=
         0;
}

}  // namespace vgapic
