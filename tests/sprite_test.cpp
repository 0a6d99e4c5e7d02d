/*
 * Checks loading sprites from files, releasing them, and drawing sprites and images. The loader
 * tests write small files into a temporary directory, load them and compare results and records;
 * opened_in also tells which files a load really opened. The drawing tests work on Screen, a
 * 64000-byte buffer with a known background, or on full segments beside reference_sprite. Records
 * are often filled with a marker byte first, so that a field the loader left alone can be told
 * from one it set.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/loader_files.h"
#include "vga/vga.h"

namespace {

using namespace loader_files;

// A sprite file: width, height, then w * h pixel bytes. extra adds bytes after the pixels, which
// the loader must leave out: 3 x 2 with 5 extra is a file of 13 bytes and a block of 8.
Bytes spr(unsigned char w, unsigned char h, unsigned seed, size_t extra = 0) {
  Bytes b{w, h};
  return cat(b, pattern(size_t(w) * h + extra, seed));
}

// The names of the files opened in a directory while `run` runs, in order.
template <class Run>
std::vector<std::string> opened_in(const TempDir &dir, Run run) {
  // Non-blocking, so that the read loop ends once the queued events are used up instead of waiting
  // for more. The watch has to be in place before run, since earlier opens are not reported.
  const int fd = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(fd, dir.path().c_str(), IN_OPEN);
  run();
  std::vector<std::string> names;
  alignas(inotify_event) char buf[65536];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
    for (char *p = buf; p < buf + n;) {
      auto *e = reinterpret_cast<inotify_event *>(p);
      names.push_back(e->name);
      // Records vary in length: the header, then len bytes of name with its padding.
      p += sizeof *e + e->len;
    }
  close(fd);
  return names;
}

TEST(Sprite, LoadSprGivesTheFileAsABlock) {
  TempDir dir;
  struct Case {
    Bytes file;
    size_t block;
  } cases[] = {{spr(3, 2, 1), 8},
               {spr(0, 0, 2), 2},
               {spr(3, 2, 3, 5), 8},
               {spr(255, 255, 4), 255 * 255 + 2},
               {spr(7, 0, 5), 2}};
  for (const Case &c : cases) {
    const std::string f = dir.write("s.spr", c.file);
    unsigned char *frame = nullptr;
    ASSERT_EQ(closes([&] { return LoadSpr(f.c_str(), &frame); }), 1);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(std::equal(frame, frame + c.block, c.file.begin()));
    // The block belongs to the caller, who releases it with free.
    std::free(frame);
  }
}

TEST(Sprite, LoadSprFailures) {
  TempDir dir;
  // Its address stands for the caller's old value: a frame still equal to it was not written. A
  // file too short for the two size bytes leaves it so; once the sizes are read and pixels are
  // missing, frame becomes null.
  unsigned char marker = 0;
  struct Case {
    const char *what;
    bool exists;
    Bytes file;
    int16_t result;
    bool frame_null;  // else the caller's variable is untouched
  } cases[] = {
      {"missing", false, {}, 0, false},
      {"empty", true, {}, -2, false},
      {"width only", true, {4}, -2, false},
      {"pixels cut short", true, {3, 2, 1, 2, 3, 4, 5}, -2, true},
      {"no pixels of 1x1", true, {1, 1}, -2, true},
  };
  for (const Case &c : cases) {
    const std::string f = c.exists ? dir.write("s.spr", c.file) : dir.file("none.spr");
    unsigned char *frame = &marker;
    EXPECT_EQ(closes([&] { return LoadSpr(f.c_str(), &frame); }), c.result) << c.what;
    EXPECT_EQ(frame, c.frame_null ? nullptr : &marker) << c.what;
  }
}

TEST(Sprite, LoadSpriteReadsNumberedFilesAndStopsAtTheFirstFailure) {
  TempDir dir;
  const std::string base = dir.file("bola");
  // Number 2 is left out to make the load fail midway. Frame 1 is 4 x 3 and the others 2 x 5, so
  // the sizes in the record show which frame they came from.
  for (int k : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
    dir.write("bola" + std::to_string(k) + ".spr", spr(k == 1 ? 4 : 2, k == 1 ? 3 : 5, k));
  t_sprite s;
  std::memset(&s, 0xAB, sizeof s);
  std::vector<std::string> names = opened_in(
      dir, [&] { EXPECT_EQ(closes([&] { return LoadSprite(base.c_str(), &s, 3); }), 0); });
  // bola2.spr cannot be opened, so it shows no open; bola3.spr is never tried.
  EXPECT_EQ(names, std::vector<std::string>{"bola1.spr"});
  EXPECT_EQ(s.num_frames, 3);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.ancho, 0xAB) << "kept on failure";
  EXPECT_EQ(s.frame[0], nullptr) << "frame 1 released";

  // A cut-short frame 2: its -2 is passed on.
  dir.write("bola2.spr", {2, 2, 9});
  EXPECT_EQ(closes([&] { return LoadSprite(base.c_str(), &s, 3); }), -2);
  EXPECT_EQ(s.frame[0], nullptr);
  EXPECT_EQ(s.frame[1], nullptr);

  dir.write("bola2.spr", spr(2, 5, 2));
  names = opened_in(dir, [&] { EXPECT_EQ(LoadSprite(base.c_str(), &s, 12), 1); });
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[11], "bola12.spr");
  EXPECT_EQ(s.ancho, 4) << "the sizes of frame 1";
  EXPECT_EQ(s.alto, 3);
  EXPECT_EQ(s.num_frames, 12);
  EXPECT_EQ(s.frame[11][0], 2);
  // The field is cleared first, yet every frame goes (the leak checker sees any left).
  FreeSprite(&s, s.num_frames);
  EXPECT_EQ(s.num_frames, 0);
  EXPECT_EQ(s.ancho, 0);
  EXPECT_EQ(s.alto, 0);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(s.frame[k], nullptr);
}

TEST(Sprite, LoadSpriteRefusesFrameCountsOutsideOneToFifteen) {
  TempDir dir;
  // All sixteen files exist, so a refusal can only come from the count; that none is opened shows
  // the count is checked first.
  for (int k = 1; k <= 16; ++k) dir.write("b" + std::to_string(k) + ".spr", spr(1, 1, k));
  for (unsigned char n : {0, 16, 255}) {
    t_sprite s;
    std::memset(&s, 0x5A, sizeof s);
    const auto names =
        opened_in(dir, [&] { EXPECT_EQ(LoadSprite(dir.file("b").c_str(), &s, n), -3) << int(n); });
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(s.num_frames, 0) << int(n);
    EXPECT_EQ(s.ancho, 0x5A) << int(n);
  }
}

// After any failure the record owns nothing, whatever it held before, so that the usual
// FreeSprite(&s, s.num_frames) is safe (AddressSanitizer sees a bad free or a leak).
TEST(Sprite, EveryFailedLoadSpriteLeavesTheRecordOwningNothing) {
  TempDir dir;
  dir.write("ok1.spr", spr(2, 2, 1));
  dir.write("ok2.spr", spr(2, 2, 2));
  dir.write("cut1.spr", spr(2, 2, 1));
  dir.write("cut2.spr", {2, 2, 9});
  struct Case {
    const char *base;
    // num_frames holds the count asked for even when loading fails, and 0 when the count is
    // refused. Releasing that many is harmless because the frame pointers are all null.
    unsigned char frames, num_frames;
    int16_t result;
  } cases[] = {
      {"none", 1, 1, 0}, {"ok", 3, 3, 0}, {"cut", 2, 2, -2}, {"ok", 0, 0, -3}, {"ok", 16, 0, -3},
  };
  for (const Case &c : cases) {
    t_sprite s;
    std::memset(&s, 0xAB, sizeof s);
    EXPECT_EQ(LoadSprite(dir.file(c.base).c_str(), &s, c.frames), c.result) << c.base;
    for (unsigned char *f : s.frame) EXPECT_EQ(f, nullptr) << c.base << " " << int(c.frames);
    EXPECT_EQ(s.num_frames, c.num_frames) << c.base;
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    FreeSprite(&s, s.num_frames);
  }
}

TEST(Sprite, LoadSpriteTakesALongBaseName) {
  TempDir dir;
  // 250 characters and the 5 of "1.spr" make 255, the longest file name Linux allows.
  const std::string name(250, 'n');
  dir.write(name + "1.spr", spr(2, 2, 1));
  dir.write(name + "2.spr", spr(3, 1, 2));
  t_sprite s{};
  ASSERT_EQ(LoadSprite(dir.file(name).c_str(), &s, 2), 1);
  EXPECT_EQ(s.frame[1][0], 3);
  FreeSprite(&s, 2);
}

// changed() counts the bytes that are no longer 0x11, so a test picture must not use that colour,
// or its pixels would go uncounted.
struct Screen {
  Screen() : p(64000, 0x11) {}
  std::vector<unsigned char> p;
  size_t changed() const { return 64000 - std::count(p.begin(), p.end(), 0x11); }
};

TEST(Sprite, PutSpriteSkipsColourZeroAndWrapsRows) {
  Screen scr;
  const unsigned char two[] = {2, 2, 1, 0, 0, 2};
  PutSprite(0, 0, two, scr.p.data());
  EXPECT_EQ(scr.p[0], 1);
  EXPECT_EQ(scr.p[321], 2);
  EXPECT_EQ(scr.changed(), 2u) << "offsets 1 and 320 kept";

  Screen blank;
  const unsigned char zeros[] = {3, 2, 0, 0, 0, 0, 0, 0};
  PutSprite(100, 100, zeros, blank.p.data());
  EXPECT_EQ(blank.changed(), 0u);

  // 20 wide at x = 310: columns 10 to 19 land on the first pixels of the next row.
  Screen wrap;
  Bytes wide{20, 1};
  for (int c = 0; c < 20; ++c) wide.push_back(static_cast<unsigned char>(c + 100));
  PutSprite(310, 10, wide.data(), wrap.p.data());
  for (int c = 0; c < 10; ++c) EXPECT_EQ(wrap.p[10 * 320 + 310 + c], c + 100);
  // Offset 10 * 320 + 310 + 10 is 3520, which is 11 * 320.
  for (int c = 10; c < 20; ++c) EXPECT_EQ(wrap.p[11 * 320 + c - 10], c + 100);
  EXPECT_EQ(wrap.changed(), 20u);
}

// The definition, pixel by pixel: offset (y + row) * 320 + x + column in 16 bits.
void reference_sprite(int x, int y, const Bytes &frame, unsigned char *where) {
  // frame[0] is the width and frame[1] the height; the pixels follow row by row. Place (-5, 0)
  // starts at offset 65531 and reaches 0 with its sixth column.
  for (int fil = 0; fil < frame[1]; ++fil)
    for (int col = 0; col < frame[0]; ++col)
      if (const unsigned char c = frame[2 + fil * frame[0] + col])
        where[static_cast<uint16_t>((y + fil) * 320 + x + col)] = c;
}

TEST(Sprite, PutSpriteEqualsItsDefinitionEverywhere) {
  // Widths around the steps of 16; all clear, all set, mixed; places inside, across the right
  // edge, across offset 64000 and the end of the segment, and before its start.
  const int widths[] = {1, 15, 16, 17, 31, 32, 33, 48, 255};
  const int places[][2] = {{0, 0},  {144, 84},  {300, 50},  {310, 199}, {0, 199}, {-5, 0},
                           {0, -1}, {250, 203}, {255, 204}, {319, 204}, {-20, -3}};
  t_pvirtual ours = nullptr, want = nullptr;
  SetPVirtual(&ours);
  SetPVirtual(&want);
  for (int w : widths)
    for (int kind = 0; kind < 3; ++kind) {
      Bytes frame{static_cast<unsigned char>(w), 3};
      // Kind 0 is all clear, kind 1 has no zero, and kind 2 keeps a colour only where i is a
      // multiple of 3.
      for (int i = 0; i < w * 3; ++i)
        frame.push_back(kind == 0 ? 0 : kind == 1 ? 1 + i % 255 : (i * 7) % 3 ? 0 : 1 + i % 200);
      for (const auto &[x, y] : places) {
        // Both start alike for each place and whole segments are compared, so a stray write far
        // from the sprite shows too.
        for (int i = 0; i < 65536; ++i) ours[i] = want[i] = static_cast<unsigned char>(i % 251);
        PutSprite(static_cast<int16_t>(x), static_cast<int16_t>(y), frame.data(), ours);
        reference_sprite(x, y, frame, want);
        ASSERT_EQ(std::memcmp(ours, want, 65536), 0)
            << w << " wide, kind " << kind << " at " << x << "," << y;
      }
    }
  FreePVirtual(&ours);
  FreePVirtual(&want);
}

// Clear pixels may lie past the 64000 bytes of a buffer of the caller's own: nothing is written
// there (AddressSanitizer sees any byte).
TEST(Sprite, PutSpriteWritesNoClearPixelPastTheScreen) {
  std::vector<unsigned char> screen(64000, 0x11);
  Bytes frame{32, 3};
  // Only the first 20 pixels of row 0 are set: from x = 300 they end at offset 63999, and all that
  // would lie beyond is clear.
  for (int i = 0; i < 32 * 3; ++i) frame.push_back(i < 32 && i % 32 < 20 ? 5 : 0);
  PutSprite(300, 199, frame.data(), screen.data());
  EXPECT_EQ(screen[63999], 5);
  EXPECT_EQ(screen[63980], 5);
  Bytes lower{40, 2};
  for (int i = 0; i < 80; ++i) lower.push_back(i < 40 && i % 3 ? 6 : 0);
  PutSprite(100, 199, lower.data(), screen.data());
  EXPECT_EQ(screen[199 * 320 + 101], 6);
}

Bytes image(uint16_t w, uint16_t h, size_t pixels) {
  Bytes b(4);
  put16(b, 0, w);
  put16(b, 2, h);
  Bytes px = pattern(pixels, 7);
  // 0x11 is Screen's background; a pixel of that colour would look undrawn.
  std::replace(px.begin(), px.end(), 0x11, 0x12);
  return cat(b, px);
}

TEST(Sprite, PutImageAndPutImageCenter) {
  {
    Screen scr;
    const Bytes full = image(320, 200, 64000);
    PutImageCenter(full.data(), scr.p.data());
    Bytes expect(full.begin() + 4, full.end());
    // Colour 0 is not drawn, so the background stays there.
    for (auto &v : expect)
      if (!v) v = 0x11;
    EXPECT_EQ(scr.p, expect);
  }
  {
    // Odd margins: the extra pixel goes right and below.
    Screen scr;
    const Bytes odd = image(101, 51, 101 * 51);
    // 320 - 101 = 219 splits into 109 and 110, and 200 - 51 = 149 into 74 and 75.
    PutImageCenter(odd.data(), scr.p.data());
    Screen at;
    PutImage(109, 74, odd.data(), at.p.data());
    EXPECT_EQ(scr.p, at.p);
    EXPECT_EQ(at.p[74 * 320 + 109 + 1], odd[4 + 1]);
    EXPECT_EQ(at.p[(74 + 50) * 320 + 109 + 100], odd[4 + 101 * 51 - 1]);
  }
  // A side of 0 or above 32767 draws nothing. The images hold only 16 pixel bytes, far fewer than
  // the two large sizes state.
  for (auto [w, h] : {std::pair<uint16_t, uint16_t>{0, 5}, {5, 0}, {32768, 1}, {1, 40000}}) {
    Screen scr;
    const Bytes b = image(w, h, 16);
    PutImage(10, 10, b.data(), scr.p.data());
    PutImageCenter(b.data(), scr.p.data());
    EXPECT_EQ(scr.changed(), 0u) << w << "x" << h;
  }
}

}  // namespace
