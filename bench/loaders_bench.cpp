// The PCX decoder against SDL2_image and Allegro 4 on the same files, LoadPic against one
// fread of its file, and PutSprite against Allegro's draw_sprite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "vga/vga.h"

#ifdef VGAKIT_HAVE_SDL_IMAGE
#include <SDL2/SDL_image.h>
#endif
#ifdef VGAKIT_HAVE_ALLEGRO
#include <allegro.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// A 320 x 200 picture, run-length encoded as a paint program writes it.
Bytes encode_pcx(const Bytes &pixels) {
  // The 128-byte PCX header, with zero in the fields not set here. Words are stored low byte first
  // and the maxima are inclusive: 319 becomes 0x3F, 0x01 at offsets 8 and 9, and the 320 bytes per
  // line become 0x40, 0x01 at 66 and 67.
  Bytes f(128, 0);
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
  f[8] = 319 & 0xFF, f[9] = 319 >> 8, f[10] = 199, f[66] = 320 & 0xFF, f[67] = 320 >> 8;
  // Runs are found within one row, so none crosses into the next.
  for (size_t row = 0; row < 200; ++row)
    for (size_t x = 0; x < 320;) {
      const unsigned char c = pixels[row * 320 + x];
      size_t n = 1;
      while (x + n < 320 && n < 63 && pixels[row * 320 + x + n] == c) ++n;
      // A byte with its top two bits set is a count, its low six bits holding at most 63. A lone
      // pixel of 0xC0 or more therefore needs a count of 1 before it, or it would be read as a
      // count. Five pixels of 7 give C5 07, a single 0x20 stays 20, and a single 0xD0 gives C1 D0.
      if (n > 1 || c >= 0xC0) f.push_back(static_cast<unsigned char>(0xC0 | n));
      f.push_back(c);
      x += n;
    }
  // The marker that must stand just before the 768 palette bytes, 769 bytes from the end of the
  // file.
  f.push_back(0x0C);
  for (int i = 0; i < 768; ++i) f.push_back(static_cast<unsigned char>(i * 7));
  return f;
}

// Returns the full path. The name is fixed, so a later run overwrites the file instead of adding
// another.
std::string write_temp(const std::string &name, const Bytes &bytes) {
  const std::string p = (std::filesystem::temp_directory_path() / name).string();
  FILE *f = std::fopen(p.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return p;
}

// The first call writes both files, whichever kind is asked for, so callers fetch the path before
// their timed loop. Kind 0 is noise; other values give smooth.
const std::string &picture(int kind) {
  static const std::string noise = [] {
    // The fixed seed gives the same picture on each run, so timings stay comparable. Runs are
    // rare, and the quarter of the values from 0xC0 up take two bytes, so the pixel data comes to
    // about 80000 bytes.
    std::mt19937 rng(7);
    Bytes px(64000);
    for (auto &p : px) p = static_cast<unsigned char>(rng());
    return write_temp("vgakit-bench-noise.pcx", encode_pcx(px));
  }();
  static const std::string smooth = [] {
    // Bands of a slow gradient: long runs.
    Bytes px(64000);
    // Each row holds eight bands of 40 equal pixels, and each band is one run of two bytes: 16
    // bytes a row, 3200 for the picture. The largest value is 199 + 7 = 206, which fits a byte.
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = static_cast<unsigned char>((i / 320) + (i % 320) / 40);
    return write_temp("vgakit-bench-smooth.pcx", encode_pcx(px));
  }();
  return kind == 0 ? noise : smooth;
}

void Label(benchmark::State &state) {
  state.SetLabel(state.range(0) == 0 ? "noise" : "smooth");
}

// The caller frees the picture CargaPcx returns, so the time includes the release as well as the
// decoding.
void BM_CargaPcx(benchmark::State &state) {
  const std::string &f = picture(static_cast<int>(state.range(0)));
  signed char pal[768];
  for (auto _ : state) {
    // Reset on each pass, so that after a failed load free() gets null and not the pointer already
    // freed.
    unsigned char *img = nullptr;
    if (CargaPcx(f.c_str(), pal, &img) != 1) state.SkipWithError("CargaPcx failed");
    benchmark::DoNotOptimize(img);
    std::free(img);
  }
  Label(state);
}
BENCHMARK(BM_CargaPcx)->Arg(0)->Arg(1);

// Decodes into one buffer kept across passes, unlike BM_CargaPcx, which gets a new picture each
// time.
void BM_LoadPcx(benchmark::State &state) {
  const std::string &f = picture(static_cast<int>(state.range(0)));
  signed char pal[768];
  Bytes screen(64000);
  for (auto _ : state) {
    if (LoadPcx(f.c_str(), 0, 0, pal, screen.data()) != 1) state.SkipWithError("LoadPcx failed");
    benchmark::ClobberMemory();
  }
  Label(state);
}
BENCHMARK(BM_LoadPcx)->Arg(0)->Arg(1);

#ifdef VGAKIT_HAVE_SDL_IMAGE
void BM_SdlImage_LoadPCX(benchmark::State &state) {
  const std::string &f = picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Opened inside the loop because the other decoders also start from a file name.
    // IMG_LoadPCX_RW leaves the stream open, hence the close below.
    SDL_RWops *rw = SDL_RWFromFile(f.c_str(), "rb");
    SDL_Surface *s = IMG_LoadPCX_RW(rw);
    if (!s) state.SkipWithError("IMG_LoadPCX_RW failed");
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
    SDL_RWclose(rw);
  }
  Label(state);
}
BENCHMARK(BM_SdlImage_LoadPCX)->Arg(0)->Arg(1);
#endif

#ifdef VGAKIT_HAVE_ALLEGRO
// Starts Allegro once for the benchmarks below and remembers whether it worked.
bool allegro_ready() {
  static const bool ready = [] {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return false;
    set_color_depth(8);
    return true;
  }();
  return ready;
}

void BM_Allegro_load_pcx(benchmark::State &state) {
  if (!allegro_ready()) return state.SkipWithError("install_allegro failed");
  const std::string &f = picture(static_cast<int>(state.range(0)));
  RGB pal[256];
  for (auto _ : state) {
    BITMAP *b = load_pcx(f.c_str(), pal);
    if (!b) state.SkipWithError("load_pcx failed");
    benchmark::DoNotOptimize(b);
    destroy_bitmap(b);
  }
  Label(state);
}
BENCHMARK(BM_Allegro_load_pcx)->Arg(0)->Arg(1);
#endif

const std::string &pic_file() {
  static const std::string f = [] {
    Bytes b(64768);
    std::mt19937 rng(3);
    // Whichever bytes are taken as palette, they stay within 0 to 63, the range of a 6-bit DAC
    // component.
    for (auto &v : b) v = static_cast<unsigned char>(rng() & 63);
    return write_temp("vgakit-bench.pic", b);
  }();
  return f;
}

void BM_LoadPic(benchmark::State &state) {
  signed char pal[768];
  Bytes screen(64000);
  for (auto _ : state) {
    if (LoadPic(pic_file().c_str(), pal, screen.data()) != 1) state.SkipWithError("LoadPic failed");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LoadPic);

// The floor: open, one read of the whole file, close.
void BM_OneFread(benchmark::State &state) {
  // The size of the .pic file: 64000 + 768 bytes.
  Bytes buf(64768);
  for (auto _ : state) {
    FILE *f = std::fopen(pic_file().c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
    std::fclose(f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OneFread);

// A 32 x 32 frame with half its pixels 0, scattered.
Bytes sprite_pixels() {
  std::mt19937 rng(11);
  Bytes px(32 * 32);
  // An odd draw takes a second number and maps it to 1 to 255, so a pixel meant to show is never
  // 0.
  for (auto &p : px) p = static_cast<unsigned char>(rng() & 1 ? 1 + rng() % 255 : 0);
  return px;
}

void BM_PutSprite(benchmark::State &state) {
  // Braces make this two bytes, width and height; parentheses would make 32 bytes of value 32.
  // With the pixels added the frame is 1026 bytes.
  Bytes frame{32, 32};
  const Bytes px = sprite_pixels();
  frame.insert(frame.end(), px.begin(), px.end());
  Bytes screen(64000);
  for (auto _ : state) {
    // Centres the sprite: (320 - 32) / 2 = 144 and (200 - 32) / 2 = 84.
    PutSprite(144, 84, frame.data(), screen.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutSprite);

#ifdef VGAKIT_HAVE_ALLEGRO
// Uses the same pixels and position as BM_PutSprite. draw_sprite skips colour 0 in 8-bit bitmaps,
// so about half the pixels are left out.
void BM_Allegro_draw_sprite(benchmark::State &state) {
  if (!allegro_ready()) return state.SkipWithError("install_allegro failed");
  BITMAP *screen = create_bitmap_ex(8, 320, 200);
  BITMAP *sprite = create_bitmap_ex(8, 32, 32);
  const Bytes px = sprite_pixels();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) putpixel(sprite, x, y, px[y * 32 + x]);
  for (auto _ : state) {
    draw_sprite(screen, sprite, 144, 84);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(sprite);
  destroy_bitmap(screen);
}
BENCHMARK(BM_Allegro_draw_sprite);
#endif

}  // namespace
