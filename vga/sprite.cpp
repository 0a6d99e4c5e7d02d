// Sprites from frame files, and drawing sprite frames and image blocks with colour 0
// transparent.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vga/vga.h"
#include "vga/with_file.h"

namespace {

// The offset of a row start, a 16-bit quantity as for single pixels, so that no pixel leaves the
// 64 KiB of the segment the buffer lives in.
inline uint16_t row_offset(int y) {
  return static_cast<uint16_t>((y << 8) + (y << 6));
}

// One row of n pixels, colour 0 left out. Sixteen at a time where they can be: all clear, none
// is written; none clear, one store; some clear, a blend with what is there, written back
// unchanged where clear, inside the 64000 bytes that every screen buffer has. Elsewhere a pixel
// at a time, a clear one sent to a scratch byte instead of a branch that cannot be foreseen.
inline void draw_row(t_pvirtual where, unsigned at, const unsigned char *src, int n) {
  unsigned char *dst = where + at;
  int col = 0;
#if defined(__SSE2__)
  const int blendable = 64000 - static_cast<int>(at);
  for (; col + 16 <= n; col += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + col));
    const __m128i clear = _mm_cmpeq_epi8(v, _mm_setzero_si128());
    const int mask = _mm_movemask_epi8(clear);
    if (mask == 0xFFFF) continue;
    auto *d = reinterpret_cast<__m128i *>(dst + col);
    if (mask) {
      if (col + 16 > blendable) break;
      v = _mm_or_si128(v, _mm_and_si128(clear, _mm_loadu_si128(d)));
    }
    _mm_storeu_si128(d, v);
  }
#endif
  unsigned char scratch;
  for (; col < n; ++col) {
    const unsigned char color = src[col];
    *(color ? dst + col : &scratch) = color;
  }
}

// Draws `ancho` x `alto` pixels stored row after row at `pixels`, skipping colour 0. A row
// that would pass the end of the 64 KiB segment wraps to its start, pixel by pixel.
inline void draw(int x, int y, int ancho, int alto, const unsigned char *pixels, t_pvirtual where) {
  for (int fil = 0; fil < alto; ++fil, pixels += ancho) {
    const uint16_t base = static_cast<uint16_t>(row_offset(y + fil) + x);
    if (base + ancho <= 65536) {
      draw_row(where, base, pixels, ancho);
      continue;
    }
    for (int col = 0; col < ancho; ++col)
      if (const unsigned char color = pixels[col]) where[static_cast<uint16_t>(base + col)] = color;
  }
}

inline int16_t image_size(const unsigned char *frame, int at) {
  return static_cast<int16_t>(frame[at] | frame[at + 1] << 8);
}

void release_frames(t_sprite *sprite, unsigned count) {
  for (unsigned k = 0; k < count; ++k) {
    std::free(sprite->frame[k]);
    sprite->frame[k] = nullptr;
  }
}

}  // namespace

int16_t LoadSpr(const char *filename, unsigned char **frame) {
  return with_file(filename, [&](FILE *f) -> int16_t {
    const int ancho = std::getc(f);
    const int alto = std::getc(f);
    if (ancho < 0 || alto < 0) return -2;
    const size_t pixels = static_cast<size_t>(ancho) * static_cast<size_t>(alto);
    unsigned char *block = static_cast<unsigned char *>(std::malloc(pixels + 2));
    *frame = block;
    if (!block) return -1;
    block[0] = static_cast<unsigned char>(ancho);
    block[1] = static_cast<unsigned char>(alto);
    if (std::fread(block + 2, 1, pixels, f) != pixels) {
      // A frame with pixels of nobody's choosing is not handed out.
      std::free(block);
      *frame = nullptr;
      return -2;
    }
    return 1;
  });
}

int16_t LoadSprite(const char *filename, t_sprite *sprite, unsigned char num_frames) {
  constexpr unsigned kMaxFrames = sizeof sprite->frame / sizeof sprite->frame[0];
  // Whatever the entries held is not the record's any more: after any result,
  // FreeSprite(sprite, sprite->num_frames) releases exactly what the record owns.
  for (unsigned char *&f : sprite->frame) f = nullptr;
  sprite->y = 0;
  sprite->x = 0;
  const bool count_ok = num_frames > 0 && num_frames <= kMaxFrames;
  sprite->num_frames = count_ok ? num_frames : 0;
  if (!count_ok) return -3;
  // The base name, the frame number (at most two digits) and ".spr".
  const size_t base = std::strlen(filename);
  char *nombre = static_cast<char *>(std::malloc(base + sizeof "15.spr"));
  if (!nombre) return -1;
  std::memcpy(nombre, filename, base);
  char *numero = nombre + base;
  int16_t result = 1;
  unsigned i = 0;
  for (; i < num_frames; ++i) {
    char *end = std::to_chars(numero, numero + 2, i + 1).ptr;
    std::memcpy(end, ".spr", sizeof ".spr");
    result = LoadSpr(nombre, &sprite->frame[i]);
    if (result != 1) break;
  }
  std::free(nombre);
  if (result == 1) {
    sprite->ancho = sprite->frame[0][0];
    sprite->alto = sprite->frame[0][1];
    return 1;
  }
  release_frames(sprite, i);
  return result;
}

void FreeSprite(t_sprite *sprite, unsigned char num_frames) {
  sprite->y = 0;
  sprite->x = 0;
  sprite->num_frames = 0;
  sprite->alto = 0;
  sprite->ancho = 0;
  release_frames(sprite, num_frames);
}

void PutSprite(int16_t x, int16_t y, const unsigned char *frame, t_pvirtual where) {
  draw(x, y, frame[0], frame[1], frame + 2, where);
}

void PutImage(int16_t x, int16_t y, const unsigned char *frame, t_pvirtual where) {
  draw(x, y, image_size(frame, 0), image_size(frame, 2), frame + 4, where);
}

void PutImageCenter(const unsigned char *frame, t_pvirtual where) {
  const int16_t ancho = image_size(frame, 0);
  const int16_t alto = image_size(frame, 2);
  PutImage(static_cast<int16_t>((320 - ancho) / 2), static_cast<int16_t>((200 - alto) / 2), frame,
           where);
}
