// Palette, raw screen and picture files, each known by its exact length.
#include <cstdint>
#include <cstdio>

#include "vga/vga.h"
#include "vga/with_file.h"

namespace {

struct Part {
  void *into;
  size_t size;
};

// Opens the file, tests its length and reads the parts in file order, each with one read.
// Nothing is written before the length has been accepted.
template <size_t N>
int16_t load_fixed(const char *filename, int32_t length, const Part (&parts)[N]) {
  return with_file(filename, [&](FILE *f) -> int16_t {
    // Every part goes straight into the caller's memory: the stream needs no buffer of its own,
    // and without one finding the length reads nothing.
    std::setvbuf(f, nullptr, _IONBF, 0);
    if (filesize(f) != length) return -1;
    for (const Part &p : parts)
      if (std::fread(p.into, 1, p.size, f) != p.size) return -2;
    return 1;
  });
}

}  // namespace

int32_t filesize(FILE *f) {
  const long pos_actual = std::ftell(f);
  if (pos_actual < 0) return -1;
  std::fseek(f, 0, SEEK_END);
  const long longitud = std::ftell(f);
  std::fseek(f, pos_actual, SEEK_SET);
  // A length beyond 32 bits would pass for its low bits; no loader accepts -1.
  if (longitud < 0 || longitud > INT32_MAX) return -1;
  return static_cast<int32_t>(longitud);
}

int16_t LoadPal(const char *filename, signed char *pal) {
  return load_fixed(filename, 768, {{pal, 768}});
}

int16_t LoadRaw(const char *filename, t_pvirtual where) {
  return load_fixed(filename, 64000, {{where, 64000}});
}

int16_t LoadPic(const char *filename, signed char *paleta, t_pvirtual where) {
  return load_fixed(filename, 64768, {{paleta, 768}, {where, 64000}});
}

int16_t LoadPicHead(const char *filename, signed char *paleta, t_pvirtual where) {
  unsigned char head[32];
  return load_fixed(filename, 64800, {{head, sizeof head}, {paleta, 768}, {where, 64000}});
}
