// The header and palette of a 256-colour PCX file.
#include "vga/pcx_file.h"

#include "vga/vga.h"

namespace pcx {

int16_t read_header(FILE *f, Picture *pic) {
  PcxHead h{};
  const size_t got = std::fread(&h, 1, sizeof h, f);
  if (got == 0 || h.Fabricante != 10) return -1;
  if (got < sizeof h) return -4;
  const uint16_t ancho = static_cast<uint16_t>(h.xmax - h.xmin + 1);
  const uint16_t alto = static_cast<uint16_t>(h.ymax - h.ymin + 1);
  if (ancho > 320 || alto > 200) return -2;
  // 16-colour and 24-bit pictures are coded otherwise: refused before anything is written.
  if (h.BPP != 8 || h.Numero_planos != 1) return -5;
  pic->ancho = ancho;
  pic->alto = alto;
  pic->linea = h.Bytes_por_linea >= ancho ? static_cast<uint16_t>(h.Bytes_por_linea) : ancho;
  return 1;
}

bool read_palette(FILE *f, signed char *paleta) {
  unsigned char pal[768];
  if (std::getc(f) == EOF || std::fread(pal, 1, sizeof pal, f) != sizeof pal) return false;
  for (size_t i = 0; i < sizeof pal; ++i) paleta[i] = static_cast<signed char>(pal[i] >> 2);
  return true;
}

}  // namespace pcx
