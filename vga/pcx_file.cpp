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

bool Bytes::refill(const unsigned char **at, const unsigned char **stop) {
  const size_t got = std::fread(block_, 1, sizeof block_, f_);
  p = *at = block_;
  end = *stop = block_ + got;
  return got > 0;
}

bool Bytes::read_palette(signed char *paleta) {
  unsigned char bytes[769];  // the marker byte, then the palette
  size_t got = std::min(sizeof bytes, static_cast<size_t>(end - p));
  std::memcpy(bytes, p, got);
  p += got;
  if (got < sizeof bytes) got += std::fread(bytes + got, 1, sizeof bytes - got, f_);
  if (got < sizeof bytes) return false;
  for (size_t i = 0; i < 768; ++i) paleta[i] = static_cast<signed char>(bytes[i + 1] >> 2);
  return true;
}

}  // namespace pcx
