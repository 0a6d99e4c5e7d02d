/*
 * Tests the picture loaders on files written to a temporary folder, and filesize() on open
 * streams. Each load goes into a Dest prefilled with a marker byte, so a test can check the return
 * code and also whether a refused file changed the buffers. The codes are 1 for a loaded file, -1
 * for a wrong length and 0 for one that cannot be opened or is not a regular file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/loader_files.h"
#include "vga/vga.h"

namespace {

using namespace loader_files;

// Room for 256 palette entries of three bytes and a 320 by 200 screen of one byte per pixel, all
// filled with 0x7E so that untouched() can detect a write that changes them.
struct Dest {
  Dest() : pal(768, 0x7E), where(64000, 0x7E) {}
  Bytes pal, where;
  signed char *p() { return reinterpret_cast<signed char *>(pal.data()); }
  bool untouched() const { return pal == Bytes(768, 0x7E) && where == Bytes(64000, 0x7E); }
};

enum class Kind { Pal, Raw, Pic, PicHead };
struct Format {
  Kind kind;
  size_t length;
  // Gives the four loaders one signature, handing each only the buffers it fills. The 99 after the
  // switch matches no result the tests expect.
  int16_t load(const std::string &f, Dest &d) const {
    switch (kind) {
      case Kind::Pal:
        return LoadPal(f.c_str(), d.p());
      case Kind::Raw:
        return LoadRaw(f.c_str(), d.where.data());
      case Kind::Pic:
        return LoadPic(f.c_str(), d.p(), d.where.data());
      case Kind::PicHead:
        return LoadPicHead(f.c_str(), d.p(), d.where.data());
    }
    return 99;
  }
};
// PicHead is 32 bytes of header, 768 of palette and 64000 of pixels, 64800 in all; Pic is the same
// without the header. All four lengths differ, so each format's file is a wrong length for the
// other three.
const Format kFormats[] = {
    {Kind::Pal, 768}, {Kind::Raw, 64000}, {Kind::Pic, 64768}, {Kind::PicHead, 64800}};

TEST(Picture, EachLoaderTakesItsExactLengthOnly) {
  TempDir dir;
  for (const Format &fmt : kFormats) {
    for (const Format &other : kFormats) {
      const Bytes file = pattern(other.length, 3);
      const std::string f = dir.write("f", file);
      Dest d;
      const int16_t r = closes([&] { return fmt.load(f, d); });
      // Compares addresses: both references point into kFormats, so they are equal only for the
      // format's own entry.
      if (&fmt != &other) {
        EXPECT_EQ(r, -1) << fmt.length << " given " << other.length;
        EXPECT_TRUE(d.untouched());
        continue;
      }
      ASSERT_EQ(r, 1) << fmt.length;
      // Parts in file order, copied as stored (values above 63 included).
      size_t at = fmt.kind == Kind::PicHead ? 32 : 0;
      // Raw has no palette, so `at` stays 0 and the palette buffer must keep its filler.
      if (fmt.kind != Kind::Raw) {
        EXPECT_TRUE(std::equal(d.pal.begin(), d.pal.end(), file.begin() + at));
        at += 768;
      } else {
        EXPECT_EQ(d.pal, Bytes(768, 0x7E));
      }
      if (fmt.kind != Kind::Pal)
        EXPECT_TRUE(std::equal(d.where.begin(), d.where.end(), file.begin() + at));
      else
        EXPECT_EQ(d.where, Bytes(64000, 0x7E));
    }
    // One byte off either way, an empty file, and a length whose low 16 bits are right: 768 +
    // 65536 would look like 768 if it were cut to 16 bits.
    for (size_t len : {fmt.length - 1, fmt.length + 1, fmt.length + 65536, size_t{0}}) {
      const std::string f = dir.write("g", pattern(len, 1));
      Dest d;
      EXPECT_EQ(closes([&] { return fmt.load(f, d); }), -1) << fmt.length << " given " << len;
      EXPECT_TRUE(d.untouched());
    }
    Dest d;
    EXPECT_EQ(fmt.load(dir.file("missing"), d), 0);
    EXPECT_TRUE(d.untouched());
  }
}

TEST(Picture, FilesizeKeepsThePosition) {
  TempDir dir;
  const Bytes file = pattern(500, 9);
  FILE *f = std::fopen(dir.write("f", file).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 10, SEEK_SET);
  EXPECT_EQ(filesize(f), 500);
  // The next byte read is still the one at offset 10, so measuring did not move the stream.
  EXPECT_EQ(std::getc(f), file[10]);
  std::fclose(f);
  f = std::fopen(dir.write("e", {}).c_str(), "rb");
  EXPECT_EQ(filesize(f), 0);
  std::fclose(f);
  // A stream without a position (a pipe) has no length.
  f = popen("true", "r");
  EXPECT_EQ(filesize(f), -1);
  pclose(f);
}

// A FIFO without a writer would block the open, /dev/zero never ends, a folder reads as
// nothing: every loader answers 0, as for a file it cannot open.
TEST(Picture, EveryLoaderRefusesWhatIsNotARegularFile) {
  TempDir dir;
  const std::string fifo = dir.file("fifo1.spr");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder1.spr"));
  for (const std::string &name : {fifo, std::string("/dev/zero"), dir.file("folder1.spr")}) {
    Dest d;
    unsigned char *block = nullptr;
    // Cuts five characters, so the path ending in fifo1.spr ends in fifo. For /dev/zero the result
    // names nothing useful, and LoadSprite is skipped there with a fixed 0.
    const std::string base = name.substr(0, name.size() - 5);  // LoadSprite adds "1.spr"
    t_sprite sprite{};
    const int16_t results[] = {
        LoadPal(name.c_str(), d.p()),
        LoadRaw(name.c_str(), d.where.data()),
        LoadPic(name.c_str(), d.p(), d.where.data()),
        LoadPicHead(name.c_str(), d.p(), d.where.data()),
        LoadCel(name.c_str(), d.p(), &block),
        CargaPcx(name.c_str(), d.p(), &block),
        LoadPcx(name.c_str(), 0, 0, d.p(), d.where.data()),
        LoadSpr(name.c_str(), &block),
        name == "/dev/zero" ? int16_t{0} : LoadSprite(base.c_str(), &sprite, 1),
    };
    for (std::size_t i = 0; i < std::size(results); ++i)
      EXPECT_EQ(results[i], 0) << name << ", loader " << i;
    // Still null after every loader that could hand back a block, so a refusal leaves the caller
    // nothing to free.
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(d.untouched());
  }
}

}  // namespace
