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

// Skips the marker byte and stores the 768 palette bytes, shifted to 6 bits, into paleta.
// False, with paleta untouched, when the file ends first.
bool read_palette(FILE *f, signed char *paleta);

// Decodes the run-length data row by row: rows.line(row) gives where the ancho pixels of a
// row go and rows.done(row) follows once they are all there; padding is dropped. A run may
// cross the end of a line; one that would pass the last line stops there. False when the data
// ends before the picture.
template <class Rows>
bool decode(FILE *f, const Picture &pic, Rows &rows) {
  if (pic.ancho == 0 || pic.alto == 0) return true;
  const unsigned ancho = pic.ancho, linea = pic.linea, alto = pic.alto;
  unsigned row = 0, col = 0;
  unsigned char *dst = rows.line(0);
  bool complete = false;
  flockfile(f);
  while (!complete) {
    int color = getc_unlocked(f);
    if (color == EOF) break;
    unsigned cont = 1;
    if ((color & 0xC0) == 0xC0) {
      cont = color & 0x3F;
      color = getc_unlocked(f);
      if (color == EOF) break;
    }
    if (col + cont < ancho) {  // the common case: inside the row, short of its end
      if (cont == 1)
        dst[col] = static_cast<unsigned char>(color);
      else
        std::memset(dst + col, color, cont);
      col += cont;
      continue;
    }
    while (cont) {
      const unsigned n = std::min(cont, (col < ancho ? ancho : linea) - col);
      if (col < ancho) std::memset(dst + col, color, n);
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
  funlockfile(f);
  return complete;
}

}  // namespace pcx

#endif
