#include "png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <map>
#include <vector>

namespace vgapic {
namespace {

// libpng leaves by a jump on errors: every buffer it writes into lives here or in the caller's
// Picture, never in a frame that the jump would skip.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[256] = "";
  std::vector<png_bytep> rows;
  std::vector<std::uint8_t> rgba;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void on_error(png_structp png, png_const_charp text) {
  auto *r = static_cast<Reader *>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", text);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// The rows into `pixels`, row_bytes each, once the transforms are set.
void read_rows(Reader &r, std::uint8_t *pixels, std::size_t row_bytes, int height) {
  r.rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) r.rows[y] = pixels + y * row_bytes;
  png_read_image(r.png, r.rows.data());
}

// Palette pictures keep their indices and 8-bit palette; a pixel of a fully transparent entry
// becomes colour 0.
void read_indexed(Reader &r, Picture &out) {
  png_set_packing(r.png);  // 1, 2 and 4 bits a pixel to one byte
  png_read_update_info(r.png, r.info);
  read_rows(r, out.pixels.data(), static_cast<std::size_t>(out.width), out.height);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(r.png, r.info, &colours, &count))
    for (int i = 0; i < count && i < 256; ++i) {
      out.rgb[i * 3] = colours[i].red;
      out.rgb[i * 3 + 1] = colours[i].green;
      out.rgb[i * 3 + 2] = colours[i].blue;
    }
  png_bytep alpha = nullptr;
  int alphas = 0;
  if (png_get_tRNS(r.png, r.info, &alpha, &alphas, nullptr)) {
    bool clear[256] = {};
    for (int i = 0; i < alphas && i < 256; ++i) clear[i] = alpha[i] == 0;
    for (std::uint8_t &p : out.pixels)
      if (clear[p]) p = 0;
  }
}

// Any other kind as 8-bit RGBA: 16-bit samples scaled as v / 257 rounded, no gamma applied.
void read_rgba(Reader &r, const Picture &out) {
  png_set_scale_16(r.png);
  png_set_expand_gray_1_2_4_to_8(r.png);
  png_set_tRNS_to_alpha(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  r.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  read_rows(r, r.rgba.data(), static_cast<std::size_t>(out.width) * 4, out.height);
}

PngRead number_colours(const std::vector<std::uint8_t> &rgba, Picture &out, std::string &error) {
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

// Everything libpng may leave by its error jump happens here, with nothing to destroy.
PngRead decode(Reader &r, std::FILE *f, Picture &out, std::string &error) {
  if (setjmp(png_jmpbuf(r.png))) return PngRead::kNotPng;
  png_init_io(r.png, f);
  png_read_info(r.png, r.info);
  const png_uint_32 width = png_get_image_width(r.png, r.info);
  const png_uint_32 height = png_get_image_height(r.png, r.info);
  if (!fits_any_output(width, height)) {
    error = std::to_string(width) + " x " + std::to_string(height) + " pixels: " + kLargestPicture;
    return PngRead::kTooLarge;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  out.rgb.fill(0);
  if (png_get_color_type(r.png, r.info) == PNG_COLOR_TYPE_PALETTE)
    read_indexed(r, out);
  else
    read_rgba(r, out);
  png_read_end(r.png, nullptr);
  return PngRead::kOk;
}

}  // namespace

bool fits_any_output(std::uint64_t width, std::uint64_t height) {
  // A CEL picture of one row or one column; 15 sprite frames of 255 x 255 side by side.
  return width <= 65531 && height <= 65531 && width * height <= 15 * 255 * 255;
}

PngRead read_png(const std::string &path, Picture &out, std::string &error) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return PngRead::kCannotOpen;
  Reader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, on_error, on_warning);
  if (r.png) r.info = png_create_info_struct(r.png);
  const PngRead result = r.info ? decode(r, f, out, error) : PngRead::kNotPng;
  std::fclose(f);
  if (result == PngRead::kNotPng) error = r.message[0] ? r.message : "libpng cannot start";
  if (result != PngRead::kOk || r.rgba.empty()) return result;
  return number_colours(r.rgba, out, error);
}

bool encode_png(const Picture &pic, std::vector<std::uint8_t> &out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pic.width);
  image.height = static_cast<png_uint_32>(pic.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, pic.pixels.data(), 0, pic.rgb.data()))
    return false;
  out.resize(size);
  return png_image_write_to_memory(&image, out.data(), &size, 0, pic.pixels.data(), 0,
                                   pic.rgb.data()) != 0 &&
         (out.resize(size), true);
}

}  // namespace vgapic
