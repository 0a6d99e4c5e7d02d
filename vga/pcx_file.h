// The parts of a 256-colour PCX file shared by the loader into a screen buffer and the loader
// into an image block. Internal to the library.
#ifndef VGA_PCX_FILE_H
#define VGA_PCX_FILE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pcx {

struct Picture {
  uint16_t ancho, alto;
  // Bytes of one encoded scan line: at least ancho; what lies past ancho is padding.
  uint16_t linea;
};

// Reads and tests the 128-byte header: 1, or the loaders' negative result for it.
int16_t read_header(FILE *f, Picture *pic);

// The bytes after the header, taken from the stream a block at a time so that the decoder can
// keep its place in registers. The palette is read on
// from wherever the decoder stopped.
class Bytes {
 public:
  explicit Bytes(FILE *f) : f_(f) {}
  // The next block in [*p, *end); false at the end of the file.
  bool refill(const unsigned char **p, const unsigned char **end);
  // Skips the marker byte and stores the 768 palette bytes, shifted to 6 bits, into paleta.
  // False, with paleta untouched, when the file ends first.
  bool read_palette(signed char *paleta);

  const unsigned char *p = block_, *end = block_;

 private:
  FILE *f_;
  unsigned char block_[4096];
};

// Decodes the run-length data row by row: rows.line(row) gives where the ancho pixels of a
// row go and rows.done(row) follows once they are all there; padding is dropped. A run may
// cross the end of a line; one that would pass the last line stops there. False when the data
// ends before the picture.
template <class Rows>
bool decode(Bytes &in, const Picture &pic, Rows &rows) {
  if (pic.ancho == 0 || pic.alto == 0) return true;
  const unsigned ancho = pic.ancho, linea = pic.linea, alto = pic.alto;
  unsigned row = 0, col = 0;
  unsigned char *dst = rows.line(0);
  const unsigned char *p = in.p, *end = in.end;
  auto next = [&]() -> int {
    if (p == end && !in.refill(&p, &end)) return EOF;
    return *p++;
  };
  bool complete = false;
  while (!complete) {
    unsigned color, cont = 1;
    if (end - p >= 2) {  // both bytes at hand
      color = *p++;
      if (color >= 0xC0) {
        cont = color & 0x3F;
        color = *p++;
      }
    } else {
      int c = next();
      if (c == EOF) break;
      if ((c & 0xC0) == 0xC0) {
        cont = static_cast<unsigned>(c) & 0x3F;
        c = next();
        if (c == EOF) break;
      }
      color = static_cast<unsigned>(c);
    }
    if (col + cont < ancho) {  // the common case: inside the row, short of its end
      if (cont == 1)
        dst[col] = static_cast<unsigned char>(color);
      else
        std::memset(dst + col, static_cast<int>(color), cont);
      col += cont;
      continue;
    }
    while (cont) {
      const unsigned n = std::min(cont, (col < ancho ? ancho : linea) - col);
      if (col < ancho) std::memset(dst + col, static_cast<int>(color), n);
      col += n;
      cont -= n;
      if (col == linea) {
        rows.done(row);
        col = 0;
        if (++row == alto) {
          complete = true;
          break;
        }
        dst = rows.line(row);
      }
    }
  }
  in.p = p;
  in.end = end;
  return complete;
}

}  // namespace pcx

#endif
