// The parts of a 256-colour PCX file shared by the loader into a screen buffer and the loader
// into an image block. Internal to the library.
#ifndef VGA_PCX_FILE_H
#define VGA_PCX_FILE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pcx {

struct Picture {
  uint16_t ancho, alto;
  // Bytes of one scan line: at least ancho; what lies past ancho is padding.
  uint16_t linea;
  bool encoded;  // run-length encoded (encoding 1); else the lines are stored as they are
};

// Reads and tests the 128-byte header: 1, or the loaders' negative result for it.
int16_t read_header(FILE *f, Picture *pic);

// The bytes after the header, taken from the file a block at a time so that the decoder can
// keep its place in registers. The palette is read on from wherever the decoder stopped.
class Bytes {
 public:
  explicit Bytes(FILE *f) : f_(f) {}
  // Moves the bytes not yet used, [*at, *stop), to the front of the block and fills the rest
  // from the file, so that the bytes at hand are as many as the file and the block allow.
  void top_up(const unsigned char **at, const unsigned char **stop);
  // Stores the 768 palette bytes, shifted to 6 bits, into paleta: the last 769 bytes of the
  // file when they start with the 0Ch marker after the data (some writers leave bytes between),
  // else the 769 bytes right after the data. False, with paleta untouched, when they are short.
  bool read_palette(signed char *paleta);

  const unsigned char *p = block_, *end = block_;

 private:
  FILE *f_;
  unsigned char block_[8192];
};

// Stored lines: each linea bytes long, of which the first ancho are pixels.
template <class Rows>
bool decode_stored(Bytes &in, const Picture &pic, Rows &rows) {
  const unsigned ancho = pic.ancho, linea = pic.linea;
  const unsigned char *p = in.p, *end = in.end;
  bool complete = true;
  for (unsigned row = 0; row < pic.alto && complete; ++row) {
    unsigned char *dst = rows.line(row);
    for (unsigned col = 0; col < linea;) {
      if (p == end) in.top_up(&p, &end);
      if (p == end) {
        complete = false;
        break;
      }
      const unsigned n = std::min(linea - col, static_cast<unsigned>(end - p));
      if (col < ancho) std::memcpy(dst + col, p, std::min(n, ancho - col));
      col += n;
      p += n;
    }
    if (complete) rows.done(row);
  }
  in.p = p;
  in.end = end;
  return complete;
}

// Run-length data: a byte of C0h or more is a run of its low 6 bits' length of the colour in
// the next byte; any other byte is one pixel. A run may cross the end of a line; one that
// would pass the last line stops there.
template <class Rows>
bool decode_runs(Bytes &in, const Picture &pic, Rows &rows) {
  const unsigned ancho = pic.ancho, linea = pic.linea, alto = pic.alto;
  unsigned row = 0, col = 0, cont = 0;
  unsigned char color = 0;
  unsigned char *dst = rows.line(0);
  const unsigned char *p = in.p, *end = in.end;
  bool complete = false;
  for (;;) {
    if (col == linea) {
      rows.done(row);
      col = 0;
      if (++row == alto) {
        complete = true;
        break;
      }
      dst = rows.line(row);
    }
    if (cont) {  // a run, up to the end of the pixels or of the padding
      const unsigned n = std::min(cont, (col < ancho ? ancho : linea) - col);
      if (col < ancho) std::memset(dst + col, color, n);
      col += n;
      cont -= n;
      continue;
    }
    if (col < ancho) {
      // With two bytes at hand for every pixel left in the line, the worst case, the line's
      // pixels need no test of the end of the bytes. Only a run of length 0 puts nothing for
      // its two bytes: it tests again.
      auto enough = [&] { return static_cast<size_t>(end - p) >= 2 * size_t{ancho - col}; };
      if (!enough()) in.top_up(&p, &end);
      if (enough()) {
        while (col < ancho) {
          const unsigned char b = *p++;
          if (b < 0xC0) {
            dst[col++] = b;
            continue;
          }
          const unsigned k = b & 0x3Fu;
          const unsigned char c = *p++;
          if (k >= ancho - col) {  // to the end of the line or beyond: put as a pending run
            cont = k;
            color = c;
            break;
          }
          if (k == 1) {
            dst[col] = c;
          } else if (k == 0) {
            if (!enough()) break;
          } else {
            std::memset(dst + col, c, k);
          }
          col += k;
        }
        continue;
      }
    }
    // One item the slow way: the padding, or the last bytes of the file.
    if (p == end) in.top_up(&p, &end);
    if (p == end) break;
    const unsigned char b = *p++;
    if (b < 0xC0) {
      cont = 1;
      color = b;
      continue;
    }
    if (p == end) in.top_up(&p, &end);
    if (p == end) break;
    cont = b & 0x3Fu;
    color = *p++;
  }
  in.p = p;
  in.end = end;
  return complete;
}

// Decodes the pixel data row by row: rows.line(row) gives where the ancho pixels of a row go
// and rows.done(row) follows once they are all there; padding is dropped. False when the data
// ends before the picture.
template <class Rows>
bool decode(Bytes &in, const Picture &pic, Rows &rows) {
  if (pic.ancho == 0 || pic.alto == 0) return true;
  return pic.encoded ? decode_runs(in, pic, rows) : decode_stored(in, pic, rows);
}

}  // namespace pcx

#endif
