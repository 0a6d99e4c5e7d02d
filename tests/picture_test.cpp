#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/loader_files.h"
#include "vga/vga.h"

namespace {

using namespace loader_files;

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
      if (&fmt != &other) {
        EXPECT_EQ(r, -1) << fmt.length << " given " << other.length;
        EXPECT_TRUE(d.untouched());
        continue;
      }
      ASSERT_EQ(r, 1) << fmt.length;
      // Parts in file order, copied as stored (values above 63 included).
      size_t at = fmt.kind == Kind::PicHead ? 32 : 0;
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

}  // namespace
