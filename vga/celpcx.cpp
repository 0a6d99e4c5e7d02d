// CEL pictures into image blocks, PCX pictures into screen buffers and image blocks.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vga/pcx_file.h"
#include "vga/vga.h"
#include "vga/with_file.h"

namespace {

// An image block of ancho x alto pixels, its sizes written; null when there is no memory.
unsigned char *new_image(uint16_t ancho, uint16_t alto) {
  const size_t pixels = static_cast<size_t>(ancho) * alto;
  auto *block = static_cast<unsigned char *>(std::malloc(pixels + 4));
  if (block) {
    block[0] = static_cast<unsigned char>(ancho);
    block[1] = static_cast<unsigned char>(ancho >> 8);
    block[2] = static_cast<unsigned char>(alto);
    block[3] = static_cast<unsigned char>(alto >> 8);
  }
  return block;
}

// A block that could not be filled is not handed out.
int16_t drop_image(unsigned char **where, int16_t result) {
  std::free(*where);
  *where = nullptr;
  return result;
}

int16_t read_cel(FILE *f, signed char *paleta, unsigned char **where) {
  CelHead h{};
  const size_t got = std::fread(&h, 1, sizeof h, f);
  if (h.Magic_Number != 0x9119) return -2;
  if (got < sizeof h) return -4;
  // An image block holds at most 65535 bytes, its four header bytes included.
  const size_t pixels = static_cast<size_t>(h.Width) * h.Height;
  if (pixels > 65531) return -3;
  *where = new_image(h.Width, h.Height);
  if (!*where) return -1;
  unsigned char pal[768];
  if (std::fread(pal, 1, sizeof pal, f) != sizeof pal ||
      std::fread(*where + 4, 1, pixels, f) != pixels)
    return drop_image(where, -4);
  std::memcpy(paleta, pal, sizeof pal);
  return 1;
}

// The rows of a picture placed at a point of a screen buffer. A row runs on into the next
// buffer row; one that reaches outside the 64000 bytes is decoded aside and only its part
// inside is copied.
struct BufferRows {
  t_pvirtual where;
  long origin;
  unsigned ancho;
  unsigned char aside[320];
  long start(unsigned row) const { return origin + static_cast<long>(row) * 320; }
  long end(unsigned row) const { return start(row) + static_cast<long>(ancho); }
  bool inside(unsigned row) const { return start(row) >= 0 && end(row) <= 64000; }
  unsigned char *line(unsigned row) { return inside(row) ? where + start(row) : aside; }
  void done(unsigned row) {
    if (inside(row)) return;
    const long first = std::max(start(row), 0L), last = std::min(end(row), 64000L);
    if (first < last)
      std::memcpy(where + first, aside + (first - start(row)), static_cast<size_t>(last - first));
  }
};

struct ImageRows {
  unsigned char *pixels;
  size_t ancho;
  unsigned char *line(unsigned row) { return pixels + row * ancho; }
  void done(unsigned) {}
};

int16_t read_pcx_into_buffer(FILE *f, int16_t off_x, int16_t off_y, signed char *paleta,
                             t_pvirtual where) {
  pcx::Picture pic;
  const int16_t header = pcx::read_header(f, &pic);
  if (header != 1) return header;
  BufferRows rows{where, static_cast<long>(off_y) * 320 + off_x, pic.ancho, {}};
  pcx::Bytes in(f);
  return pcx::decode(in, pic, rows) && in.read_palette(paleta) ? 1 : -4;
}

int16_t read_pcx_into_image(FILE *f, signed char *paleta, unsigned char **where) {
  pcx::Picture pic;
  const int16_t header = pcx::read_header(f, &pic);
  if (header != 1) return header;
  *where = new_image(pic.ancho, pic.alto);
  if (!*where) return -3;
  ImageRows rows{*where + 4, pic.ancho};
  pcx::Bytes in(f);
  if (!pcx::decode(in, pic, rows) || !in.read_palette(paleta)) return drop_image(where, -4);
  return 1;
}

}  // namespace

int16_t LoadCel(const char *filename, signed char *paleta, unsigned char **where) {
  return with_file(filename, [&](FILE *f) { return read_cel(f, paleta, where); });
}

int16_t LoadPcx(const char *filename, int16_t off_x, int16_t off_y, signed char *paleta,
                t_pvirtual where) {
  return with_file(filename,
                   [&](FILE *f) { return read_pcx_into_buffer(f, off_x, off_y, paleta, where); });
}

int16_t CargaPcx(const char *filename, signed char *paleta, unsigned char **where) {
  return with_file(filename, [&](FILE *f) { return read_pcx_into_image(f, paleta, where); });
}
