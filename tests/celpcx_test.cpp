/*
 * Checks the CEL and PCX picture loaders by loading files and comparing the result code, pixels,
 * palette and the caller's image pointer with what is expected. Small builders assemble most files
 * in memory, others assemble the expected output, and load_both runs the two PCX loaders on one
 * file so that they can be held to the same answers. Targets are prefilled with marker bytes where
 * a test must tell untouched memory from written memory. The last tests have a script prepare PCX
 * files, with the decoded pixels and palettes beside them, and are skipped when the writer is
 * missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/loader_files.h"
#include "vga/vga.h"

namespace {

using namespace loader_files;

// 256 colours of three bytes. CEL loading must return these bytes unchanged, PCX loading must
// return them through shifted.
const Bytes kPalette = pattern(768, 5);

Bytes shifted(const Bytes &pal) {
  Bytes s(pal);
  for (auto &v : s) v >>= 2;
  return s;
}

// ---- CEL ----

Bytes cel(uint16_t w, uint16_t h, const Bytes &pal, const Bytes &pixels) {
  // The size fields are not checked against the pixels given, so a test can announce 65535 x 65535
  // and supply no pixels. The magic is stored low byte first: 19h, then 91h.
  Bytes head(32, 0);
  put16(head, 0, 0x9119);
  put16(head, 2, w);
  put16(head, 4, h);
  return cat(cat(head, pal), pixels);
}

// The two 9s after the six pixels must not disturb the load. The block is 4 + 6 = 10 bytes: width
// and height as 16-bit values, low byte first, then the pixels.
TEST(Cel, LoadsHeaderSizesPaletteAndPixels) {
  TempDir dir;
  const Bytes px = pattern(6, 1);
  const std::string f = dir.write("a.cel", cel(3, 2, kPalette, cat(px, {9, 9})));
  Bytes pal(768, 0);
  unsigned char *img = nullptr;
  ASSERT_EQ(
      closes([&] { return LoadCel(f.c_str(), reinterpret_cast<signed char *>(pal.data()), &img); }),
      1);
  EXPECT_EQ(pal, kPalette) << "taken over byte for byte";
  EXPECT_EQ(Bytes(img, img + 10), cat({3, 0, 2, 0}, px));
  std::free(img);
}

// The result tells the stage that failed: 0 for no file, -2 for the magic, -3 for a picture too
// large, -4 for a file that ends early.
TEST(Cel, Failures) {
  TempDir dir;
  const Bytes good = cel(3, 2, kPalette, pattern(6, 1));
  Bytes not_cel = good;
  not_cel[1] = 0x92;
  struct Case {
    const char *what;
    Bytes file;
    int16_t result;
    // True for the two cuts after a valid header, where the image variable ends up null; the
    // earlier refusals must not touch it. On the size limit: 16383 x 4 pixels plus the 4 size
    // bytes make 65536, one more than 16 bits hold. For 65535 x 65535 the product cut to 16 bits
    // would be 1, so a check on the truncated value would let it pass.
    bool where_null;  // else untouched
  } cases[] = {
      {"missing", {}, 0, false},
      {"empty", {}, -2, false},
      {"magic 9219h", not_cel, -2, false},
      {"magic cut", {0x19}, -2, false},
      {"header cut", first(good, 20), -4, false},
      {"palette cut", first(good, 32 + 700), -4, true},
      {"pixels cut", first(good, good.size() - 1), -4, true},
      {"65532 pixels", cel(65532 / 4, 4, kPalette, pattern(65532, 0)), -3, false},
      {"65535 x 65535", cel(65535, 65535, kPalette, {}), -3, false},
  };
  for (const Case &c : cases) {
    // The missing and empty cases both carry no bytes, so the name decides: missing is never
    // written, empty becomes a file of length zero.
    const std::string f =
        std::string(c.what) == "missing" ? dir.file("none") : dir.write("f.cel", c.file);
    Bytes pal(768, 0x44);
    // Pointing at a local byte separates an untouched variable from one set to null.
    unsigned char marker, *img = &marker;
    EXPECT_EQ(closes([&] {
                return LoadCel(f.c_str(), reinterpret_cast<signed char *>(pal.data()), &img);
              }),
              c.result)
        << c.what;
    EXPECT_EQ(img, c.where_null ? nullptr : &marker) << c.what;
    // Holds even for the pixels cut case, whose file has the whole palette: the caller's palette
    // may change only once the load has succeeded.
    EXPECT_EQ(pal, Bytes(768, 0x44)) << c.what;
  }
  // The largest block there can be.
  const std::string f = dir.write("max.cel", cel(65531, 1, kPalette, pattern(65531, 2)));
  Bytes pal(768);
  unsigned char *img = nullptr;
  ASSERT_EQ(LoadCel(f.c_str(), reinterpret_cast<signed char *>(pal.data()), &img), 1);
  // 65531 pixels plus 4 size bytes fill 65535 bytes, so index 65534 is the last byte and holds
  // pixel 65530.
  EXPECT_EQ(img[65534], pattern(65531, 2)[65530]);
  std::free(img);
}

TEST(Cel, RealPictures) {
  for (const char *name : {"crshair.cel", "zin.cel", "zout.cel"}) {
    const Bytes file = read_file(real_fixture(name));
    Bytes pal(768);
    unsigned char *img = nullptr;
    ASSERT_EQ(
        LoadCel(real_fixture(name).c_str(), reinterpret_cast<signed char *>(pal.data()), &img), 1)
        << name;
    // The shift binds tighter than the or, so this joins low and high byte. Pixels start at 800,
    // after the 32-byte header and the 768-byte palette.
    const size_t w = file[2] | file[3] << 8, h = file[4] | file[5] << 8;
    EXPECT_EQ(file.size(), 800 + w * h) << name;
    EXPECT_TRUE(std::equal(img, img + 4, file.begin() + 2)) << name;
    EXPECT_TRUE(std::equal(img + 4, img + 4 + w * h, file.begin() + 800)) << name;
    EXPECT_TRUE(std::equal(pal.begin(), pal.end(), file.begin() + 32)) << name;
    std::free(img);
  }
  // The later kind of CEL file is not this format.
  Bytes pal(768, 1);
  unsigned char *img = nullptr;
  EXPECT_EQ(
      LoadCel(real_fixture("red.cel").c_str(), reinterpret_cast<signed char *>(pal.data()), &img),
      -2);
  // Still null because a refused magic leaves the variable as it was, not because the loader
  // cleared it.
  EXPECT_EQ(img, nullptr);
  EXPECT_EQ(pal, Bytes(768, 1));
}

// ---- PCX ----

struct PcxHeader {
  // The corners are inclusive, so the width is xmax - xmin + 1. The order of the fields matters:
  // the tests fill the first five by position.
  int16_t xmin = 0, ymin = 0, xmax, ymax;
  int16_t bpl;
  unsigned char fabricante = 10, bpp = 8, planos = 1, encoding = 1;
};

// Lines have no padding, as bytes per line equals the width. A width of 0 gives xmax = -1, which
// the empty picture case relies on.
PcxHeader size(int16_t w, int16_t h) {
  return {0, 0, int16_t(w - 1), int16_t(h - 1), w};
}

// Encoding 0 means the lines stand in the file as plain bytes, with no runs.
PcxHeader stored(int16_t w, int16_t h) {
  PcxHeader s = size(w, h);
  s.encoding = 0;
  return s;
}

// The header, the data, then `gap` (bytes some writers leave), the 0Ch marker and the palette.
Bytes pcx(const PcxHeader &h, const Bytes &data, const Bytes &pal = kPalette,
          const Bytes &gap = {}) {
  // Header bytes not set below stay 0. With no gap, the marker is at 128 plus the data length, and
  // the file ends 769 bytes after that point.
  Bytes b(128, 0);
  b[0] = h.fabricante;
  b[1] = 5;
  b[2] = h.encoding;
  b[3] = h.bpp;
  put16(b, 4, h.xmin);
  put16(b, 6, h.ymin);
  put16(b, 8, h.xmax);
  put16(b, 10, h.ymax);
  b[65] = h.planos;
  put16(b, 66, h.bpl);
  return cat(cat(cat(cat(b, data), gap), {0x0C}), pal);
}

// Runs of at most 63; single pixels below C0h as themselves.
Bytes rle(const Bytes &pixels) {
  // Runs ignore row ends, since the width is not known here. Example: 7, 7, 7, C2h becomes C3h, 7,
  // C1h, C2h.
  Bytes out;
  for (size_t i = 0; i < pixels.size();) {
    size_t n = 1;
    while (i + n < pixels.size() && n < 63 && pixels[i + n] == pixels[i]) ++n;
    // The low six bits hold the count, hence the limit of 63. A single pixel of C0h or more needs
    // a count of 1 in front, or it would itself be read as a count.
    if (n > 1 || pixels[i] >= 0xC0) out.push_back(static_cast<unsigned char>(0xC0 | n));
    out.push_back(pixels[i]);
    i += n;
  }
  return out;
}

// What both PCX loaders gave for one file.
struct Loaded {
  int16_t into_buffer, into_block;
  Bytes buffer;     // LoadPcx at (off_x, off_y) into 64000 bytes of 0xEE
  Bytes block;      // CargaPcx's image block, empty when it gave none
  bool block_null;  // CargaPcx left its variable null (else: block, or untouched)
  Bytes pal_buffer, pal_block;
};

// The offsets go to LoadPcx alone; CargaPcx takes no position.
Loaded load_both(const std::string &f, int16_t off_x = 0, int16_t off_y = 0) {
  Loaded l;
  l.buffer.assign(64000, 0xEE);
  l.pal_buffer.assign(768, 0x55);
  l.pal_block.assign(768, 0x55);
  l.into_buffer = closes([&] {
    return LoadPcx(f.c_str(), off_x, off_y, reinterpret_cast<signed char *>(l.pal_buffer.data()),
                   l.buffer.data());
  });
  // Three outcomes must stay apart: still the marker, null, or a new block. Only a new block may
  // be read and freed, as the marker lives on the stack.
  unsigned char marker, *img = &marker;
  l.into_block = closes([&] {
    return CargaPcx(f.c_str(), reinterpret_cast<signed char *>(l.pal_block.data()), &img);
  });
  l.block_null = img == nullptr;
  if (img && img != &marker) {
    // The block gives its own size, so a wrong width or height shows up in the comparison as well
    // as wrong pixels.
    const size_t w = img[0] | img[1] << 8, h = img[2] | img[3] << 8;
    l.block.assign(img, img + 4 + w * h);
    std::free(img);
  }
  return l;
}

// The buffer with the given rows of a picture drawn at (0, 0), the rest 0xEE.
Bytes at_origin(size_t w, const Bytes &pixels) {
  Bytes b(64000, 0xEE);
  // Moves packed pixels to a 320-byte row pitch: with w = 3, pixel 4 is row 1, column 1 and lands
  // at 321. The width must not be 0 when there are pixels.
  for (size_t i = 0; i < pixels.size(); ++i) b[i / w * 320 + i % w] = pixels[i];
  return b;
}

Bytes block(uint16_t w, uint16_t h, const Bytes &pixels) {
  Bytes b(4);
  put16(b, 0, w);
  put16(b, 2, h);
  return cat(b, pixels);
}

TEST(Pcx, RefusedHeaders) {
  TempDir dir;
  const Bytes data = rle(pattern(4, 1));
  // Each copy gets one wrong field, so that a refusal can be put down to that field.
  PcxHeader fab = size(2, 2), bpp = size(2, 2), planes = size(2, 2), encoding = size(2, 2);
  fab.fabricante = 9;
  bpp.bpp = 4;
  planes.planos = 3;
  encoding.encoding = 2;
  struct Case {
    const char *what;
    Bytes file;
    int16_t result;
  } cases[] = {
      {"empty", {}, -1},
      {"maker 9", pcx(fab, data), -1},
      {"header cut", first(pcx(size(2, 2), data), 100), -4},
      {"321 wide", pcx(size(321, 2), data), -2},
      {"201 high", pcx(size(2, 201), data), -2},
      {"xmin 10, xmax 5", pcx({10, 0, 5, 1, 2}, data), -2},
      {"16 colours", pcx(bpp, data), -5},
      {"24 bits", pcx(planes, data), -5},
      {"encoding 2", pcx(encoding, data), -5},
  };
  // Both loaders must give the same code and leave buffer, palettes and image variable alone, so
  // headers have to be judged before anything is written.
  for (const Case &c : cases) {
    const Loaded l = load_both(dir.write("f.pcx", c.file));
    EXPECT_EQ(l.into_buffer, c.result) << c.what;
    EXPECT_EQ(l.into_block, c.result) << c.what;
    EXPECT_FALSE(l.block_null) << c.what << ": variable untouched";
    EXPECT_EQ(l.buffer, Bytes(64000, 0xEE)) << c.what;
    EXPECT_EQ(l.pal_buffer, Bytes(768, 0x55)) << c.what;
    EXPECT_EQ(l.pal_block, Bytes(768, 0x55)) << c.what;
  }
  EXPECT_EQ(load_both(dir.file("none.pcx")).into_block, 0);
}

TEST(Pcx, RunsRowsAndPadding) {
  TempDir dir;
  PcxHeader padded = size(3, 2), narrow = size(3, 2), empty = size(0, 5);
  PcxHeader stored_padded = stored(3, 2);
  // Three pixels in a four-byte line: the fourth decoded byte of each line is padding and must be
  // dropped.
  padded.bpl = 4;
  // Fewer bytes per line than pixels; each row must still take its three pixels from the data.
  narrow.bpl = 2;
  stored_padded.bpl = 4;
  // Long rows of every kind of item, so that the lines cross the loaders' blocks of the file.
  Bytes mixed_pixels;
  // Of every 120 pixels the first 40 share one value of C0h or more and form a run; the other 80
  // step by 7 and so stay single, some below C0h and some above.
  for (size_t i = 0; i < 64000; ++i)
    mixed_pixels.push_back(static_cast<unsigned char>((i / 40) % 3 ? i * 7 : 0xC0 + i / 320 % 9));
  struct Case {
    const char *what;
    PcxHeader head;
    Bytes data;
    // The expected pixels without padding. Example, run over a pad: C6h, 8, 5, 6 decodes to six
    // 8s, 5 and 6; in lines of four the fourth and eighth bytes are dropped, leaving 8, 8, 8, 8,
    // 8, 5. A run of 0 still uses up its colour byte.
    Bytes pixels;
  } cases[] = {
      {"run across a row end", size(3, 2), {0xC4, 7, 1, 0xC1, 0xC2}, {7, 7, 7, 7, 1, 0xC2}},
      {"run past the last pixel stops", size(2, 2), {0xC6, 5}, {5, 5, 5, 5}},
      {"run of 0 puts nothing", size(2, 2), {0xC0, 9, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"pad bytes dropped", padded, {1, 2, 3, 99, 0xC4, 4}, {1, 2, 3, 4, 4, 4}},
      {"run over a pad", padded, {0xC6, 8, 5, 6}, {8, 8, 8, 8, 8, 5}},
      {"fewer bytes per line than pixels", narrow, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"320 x 200", size(320, 200), rle(pattern(64000, 4)), pattern(64000, 4)},
      {"no pixels: the marker follows the header", empty, {}, {}},
      {"runs, singles and C0h and above", size(320, 200), rle(mixed_pixels), mixed_pixels},
      {"stored lines", stored(3, 2), {1, 0xC5, 3, 0xFF, 0xC0, 6}, {1, 0xC5, 3, 0xFF, 0xC0, 6}},
      {"stored lines with pad bytes",
       stored_padded,
       {1, 2, 3, 0xC9, 4, 5, 6, 0},
       {1, 2, 3, 4, 5, 6}},
      {"stored 320 x 200", stored(320, 200), pattern(64000, 8), pattern(64000, 8)},
  };
  for (const Case &c : cases) {
    const Loaded l = load_both(dir.write("f.pcx", pcx(c.head, c.data)));
    const uint16_t w = static_cast<uint16_t>(c.head.xmax - c.head.xmin + 1);
    const uint16_t h = static_cast<uint16_t>(c.head.ymax - c.head.ymin + 1);
    EXPECT_EQ(l.into_buffer, 1) << c.what;
    EXPECT_EQ(l.into_block, 1) << c.what;
    // A picture of width 0 has no pixels; passing 1 keeps the divisor in at_origin from being 0.
    EXPECT_EQ(l.buffer, at_origin(w ? w : 1, c.pixels)) << c.what;
    EXPECT_EQ(l.block, block(w, h, c.pixels)) << c.what;
    // The palette comes from what follows the data read: it proves where decoding ended.
    EXPECT_EQ(l.pal_buffer, shifted(kPalette)) << c.what;
    EXPECT_EQ(l.pal_block, shifted(kPalette)) << c.what;
  }
}

TEST(Pcx, PaletteIsShiftedToSixBitsInFileOrder) {
  TempDir dir;
  Bytes pal(768);
  // Descending values expose a changed colour order: the second triple 252, 251, 250 must become
  // 63, 62, 62, and reversed it would be 62, 62, 63.
  for (size_t i = 0; i < 768; ++i) pal[i] = static_cast<unsigned char>(255 - i % 256);
  const Loaded l = load_both(dir.write("f.pcx", pcx(size(1, 1), {3}, pal)));
  EXPECT_EQ(l.pal_buffer[0], 0x3F) << "FFh becomes 3Fh";
  EXPECT_EQ(l.pal_buffer[1], 254 >> 2);
  EXPECT_EQ(l.pal_buffer, shifted(pal));
  EXPECT_EQ(l.pal_block, shifted(pal));
}

TEST(Pcx, PaletteAfterBytesBetweenTheDataAndTheMarker) {
  TempDir dir;
  // In the last case three bytes follow the palette, so the final 769 bytes of the file start at
  // kPalette[2]. Were that 0Ch, it would pass for the marker and the case would test nothing.
  ASSERT_NE(kPalette[2], 0x0C);
  const Bytes trailing = cat(pcx(size(2, 2), {1, 2, 3, 4}), {0x0C, 9, 9, 9});
  // Gaps holding 0Ch show that the first such byte after the data must not be taken for the
  // marker; the one 769 bytes before the end counts.
  struct Case {
    const char *what;
    Bytes file;
  } cases[] = {
      {"3 bytes", pcx(size(2, 2), {1, 2, 3, 4}, kPalette, {0, 0, 0})},
      {"stored, 3 bytes", pcx(stored(2, 2), {1, 2, 3, 4}, kPalette, {0x0C, 0x0C, 1})},
      {"more than a block", pcx(size(2, 2), {1, 2, 3, 4}, kPalette, Bytes(20000, 0x0C))},
      // The last 769 bytes do not start with the marker: read on after the data as before.
      {"bytes after the palette", first(trailing, trailing.size() - 1)},
  };
  for (const Case &c : cases) {
    const Loaded l = load_both(dir.write("f.pcx", c.file));
    EXPECT_EQ(l.into_buffer, 1) << c.what;
    EXPECT_EQ(l.into_block, 1) << c.what;
    EXPECT_EQ(l.block, block(2, 2, {1, 2, 3, 4})) << c.what;
    EXPECT_EQ(l.pal_buffer, shifted(kPalette)) << c.what;
    EXPECT_EQ(l.pal_block, shifted(kPalette)) << c.what;
  }
}

TEST(Pcx, LoadPcxPlacesWithoutClippingAndDropsWhatFallsOutside) {
  TempDir dir;
  const std::string f = dir.write("f.pcx", pcx(size(4, 2), {1, 2, 3, 4, 5, 6, 7, 8}));
  struct Case {
    int16_t x, y;
    // Offset and value of each pixel that must arrive. The target is y * 320 + x with no clipping
    // at the sides, so at x = 318 pixels 3 and 4 run on into the next row. Offsets below 0 or from
    // 64000 up are dropped. At (-32768, -32768) the offset is far below 0, but cut to 16 bits it
    // would be 32768, inside the buffer.
    std::vector<std::pair<long, unsigned char>> written;
  } cases[] = {
      {318,
       5,
       {{5 * 320 + 318, 1},
        {5 * 320 + 319, 2},
        {6 * 320, 3},
        {6 * 320 + 1, 4},
        {6 * 320 + 318, 5},
        {6 * 320 + 319, 6},
        {7 * 320, 7},
        {7 * 320 + 1, 8}}},
      {10, -1, {{10, 5}, {11, 6}, {12, 7}, {13, 8}}},
      {-2, 0, {{0, 3}, {1, 4}, {318, 5}, {319, 6}, {320, 7}, {321, 8}}},
      {316, 199, {{63996, 1}, {63997, 2}, {63998, 3}, {63999, 4}}},
      {0, 200, {}},
      {-32768, -32768, {}},
  };
  for (const Case &c : cases) {
    Bytes want(64000, 0xEE);
    for (auto [at, v] : c.written) want[at] = v;
    const Loaded l = load_both(f, c.x, c.y);
    // Dropped pixels are no error, even when none at all is drawn.
    EXPECT_EQ(l.into_buffer, 1) << c.x << "," << c.y;
    EXPECT_EQ(l.buffer, want) << c.x << "," << c.y;
  }
}

// These headers are valid, so the failure comes after CargaPcx has begun its block and the
// variable ends up null, unlike with refused headers. The small file has its pixels at 128 to 131,
// the marker at 132 and the palette from 133.
TEST(Pcx, FilesThatEndEarlyAreRefused) {
  TempDir dir;
  const Bytes whole = pcx(size(2, 2), {1, 2, 3, 4});
  struct Case {
    const char *what;
    Bytes file;
  } cases[] = {
      {"pixels cut", first(whole, 128 + 3)},
      {"run colour cut", cat(first(whole, 128), {1, 2, 0xC2})},
      {"no marker", first(whole, 132)},
      {"no palette", first(whole, 133)},
      {"palette cut", first(whole, whole.size() - 1)},
      {"320 x 200 cut in half", first(pcx(size(320, 200), rle(pattern(64000, 1))), 30000)},
      {"stored pixels cut", first(pcx(stored(2, 2), {1, 2, 3, 4}), 128 + 3)},
      {"stored, no palette", first(pcx(stored(2, 2), {1, 2, 3, 4}), 133)},
      {"stored 320 x 200 cut", first(pcx(stored(320, 200), pattern(64000, 1)), 128 + 63999)},
  };
  for (const Case &c : cases) {
    const Loaded l = load_both(dir.write("f.pcx", c.file));
    EXPECT_EQ(l.into_buffer, -4) << c.what;
    EXPECT_EQ(l.into_block, -4) << c.what;
    EXPECT_TRUE(l.block_null) << c.what << ": the block is released";
    EXPECT_EQ(l.pal_buffer, Bytes(768, 0x55)) << c.what;
    EXPECT_EQ(l.pal_block, Bytes(768, 0x55)) << c.what;
  }
}

TEST(Pcx, LoadPcxOfACutFileWritesNothingPastTheLastPixelDecoded) {
  TempDir dir;
  Bytes pixels = pattern(64000, 3);
  for (size_t i = 0; i < pixels.size(); i += 7) pixels[i] = pixels[i + 1];  // runs too
  const Bytes runs = pcx(size(320, 200), rle(pixels)), lines = pcx(stored(320, 200), pixels);
  for (const Bytes *file : {&runs, &lines})
    for (size_t cut : {130u, 128u + 500, 128u + 8191, 128u + 30001, 128u + 63997}) {
      const Loaded l = load_both(dir.write("f.pcx", first(*file, cut)));
      EXPECT_EQ(l.into_buffer, -4) << cut;
      // How far decoding got is left open: n is the length of the matching start, and everything
      // after it must still be EEh. A pixel that is itself EEh can only lengthen n harmlessly.
      size_t n = 0;
      while (n < pixels.size() && l.buffer[n] == pixels[n]) ++n;
      EXPECT_GT(n, 0u) << cut;
      EXPECT_TRUE(l.buffer == at_origin(320, first(pixels, n)))
          << cut << ": bytes after pixel " << n;
    }
}

// ---- Pictures that other programs wrote, against Pillow's decoding or their source ----

// Runs the writer script into `dir`; false when the writer is missing (the message in `why`).
bool write_pictures(const TempDir &dir, const std::string &args, std::string *why) {
  // Found next to this source file, so the test does not depend on the working directory. The
  // arguments go in unquoted to allow several words; callers quote file names themselves.
  const std::string script = (std::filesystem::path(__FILE__).parent_path() / "pcx_writers.py");
  const std::string out = dir.file("script.out");
  const int status = std::system(("/usr/bin/python3 '" + script + "' '" + dir.path().string() +
                                  "' " + args + " >'" + out + "' 2>&1")
                                     .c_str());
  const Bytes said = read_file(out);
  *why = std::string(said.begin(), said.end());
  // Exit status 77 alone means skip. Another bad status records a failure but still returns true,
  // so the caller goes on to the comparison.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
  EXPECT_EQ(status, 0) << *why;
  return true;
}

// Each manifest entry is a name, a width and a height, for which the script leaves the picture
// (.pcx), the decoded pixels (.pix) and the 8-bit palette (.pal).
void expect_as_pillow_decodes(const TempDir &dir) {
  std::ifstream manifest(dir.file("manifest"));
  std::string name;
  size_t w, h, count = 0;
  while (manifest >> name >> w >> h) {
    ++count;
    const Bytes pix = read_file(dir.file(name + ".pix"));
    const Bytes pal = read_file(dir.file(name + ".pal"));
    ASSERT_EQ(pix.size(), w * h) << name;
    const Loaded l = load_both(dir.file(name + ".pcx"));
    EXPECT_EQ(l.into_buffer, 1) << name;
    EXPECT_EQ(l.into_block, 1) << name;
    EXPECT_TRUE(l.buffer == at_origin(w, pix)) << name << ": LoadPcx differs from Pillow";
    EXPECT_TRUE(l.block == block(uint16_t(w), uint16_t(h), pix))
        << name << ": CargaPcx differs from Pillow";
    EXPECT_EQ(l.pal_buffer, shifted(pal)) << name;
    EXPECT_EQ(l.pal_block, shifted(pal)) << name;
  }
  // Without this an empty or missing manifest would pass, as the loop would compare nothing.
  EXPECT_GT(count, 0u);
}

TEST(PcxWriters, RealFiles) {
  TempDir dir;
  std::string why;
  std::string files;
  for (const char *n : {"mysha.pcx", "allegro.pcx", "planet.pcx"})
    files += " '" + real_fixture(n).string() + "'";
  if (!write_pictures(dir, "decode" + files, &why)) GTEST_SKIP() << why;
  expect_as_pillow_decodes(dir);
}

// The parameter is the script's argument that selects a writer, so a missing one skips its own
// instance and the rest still run.
class Writer : public testing::TestWithParam<const char *> {};

TEST_P(Writer, PicturesDecodeAsPillowDecodesThem) {
  TempDir dir;
  std::string why;
  if (!write_pictures(dir, GetParam(), &why)) GTEST_SKIP() << why;
  expect_as_pillow_decodes(dir);
}

INSTANTIATE_TEST_SUITE_P(PcxWriters, Writer,
                         testing::Values("pillow", "imagemagick", "graphicsmagick", "netpbm"));

}  // namespace
