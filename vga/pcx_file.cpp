// The header and palette of a 256-colour PCX file.
#include "vga/pcx_file.h"

#include "vga/vga.h"

namespace pcx {

int16_t read_header(FILE *f, Picture *pic) {
  // The decoder reads in blocks of its own: a stream buffer would only be copied through.
  std::setvbuf(f, nullptr, _IONBF, 0);
  PcxHead h{};
  const size_t got = std::fread(&h, 1, sizeof h, f);
  if (got == 0 || h.Fabricante != 10) return -1;
  if (got < sizeof h) return -4;
  const uint16_t ancho = static_cast<uint16_t>(h.xmax - h.xmin + 1);
  const uint16_t alto = static_cast<uint16_t>(h.ymax - h.ymin + 1);
  if (ancho > 320 || alto > 200) return -2;
  // 16-colour and 24-bit pictures, and encodings other than stored lines and runs, are
  // refused before anything is written.
  if (h.BPP != 8 || h.Numero_planos != 1 || (h.Compresion != 0 && h.Compresion != 1)) return -5;
  pic->ancho = ancho;
  pic->alto = alto;
  pic->linea = h.Bytes_por_linea >= ancho ? static_cast<uint16_t>(h.Bytes_por_linea) : ancho;
  pic->encoded = h.Compresion == 1;
  return 1;
}

void Bytes::top_up(const unsigned char **at, const unsigned char **stop) {
  const size_t kept = static_cast<size_t>(*stop - *at);
  std::memmove(block_, *at, kept);
  const size_t got = std::fread(block_ + kept, 1, sizeof block_ - kept, f_);
  p = *at = block_;
  end = *stop = block_ + kept + got;
}

bool Bytes::read_palette(signed char *paleta) {
  unsigned char bytes[769];  // the marker byte, then the palette
  const auto take = [&](const unsigned char *from) {
    for (size_t i = 0; i < 768; ++i) paleta[i] = static_cast<signed char>(from[i + 1] >> 2);
    return true;
  };
  const long at_hand = end - p;
  const long data_end = std::ftell(f_) - at_hand;
  const long rest = static_cast<long>(filesize(f_)) - data_end;
  if (data_end >= 0 && rest > static_cast<long>(sizeof bytes)) {
    if (rest <= at_hand) {
      if (p[rest - 769] == 0x0C) return take(p + rest - 769);
    } else if (std::fseek(f_, -static_cast<long>(sizeof bytes), SEEK_END) == 0) {
      if (std::fread(bytes, 1, sizeof bytes, f_) == sizeof bytes && bytes[0] == 0x0C)
        return take(bytes);
      std::fseek(f_, data_end, SEEK_SET);
      p = end;
    }
  }
  size_t got = std::min(sizeof bytes, static_cast<size_t>(end - p));
  std::memcpy(bytes, p, got);
  p += got;
  if (got < sizeof bytes) got += std::fread(bytes + got, 1, sizeof bytes - got, f_);
  if (got < sizeof bytes) return false;
  return take(bytes);
}

}  // namespace pcx
