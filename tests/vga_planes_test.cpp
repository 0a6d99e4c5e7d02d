// The VGA's own registers: unchained 256-colour modes, page flips and scrolling through the start
// address, the split screen, latch copies and 320 x 400, in small programs written as programs of
// the period wrote them, on the headless host. Each picture is checked pixel for pixel against
// what the registers say it must be.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "vga/vga.h"

namespace {

// ---- The program side: port writes as a DOS program makes them ----------------------------

void seq(std::uint8_t index, std::uint8_t value) {
  outportb(0x3C4, index);
  outportb(0x3C5, value);
}
void gc(std::uint8_t index, std::uint8_t value) {
  outportb(0x3CE, index);
  outportb(0x3CF, value);
}
void crtc(std::uint8_t index, std::uint8_t value) {
  outportb(0x3D4, index);
  outportb(0x3D5, value);
}
void set_start(unsigned address) {
  crtc(0x0C, static_cast<std::uint8_t>(address >> 8));
  crtc(0x0D, static_cast<std::uint8_t>(address));
}
void set_pan(int pixels) {
  inportb(0x3DA);         // the attribute controller's flip-flop to the index
  outportb(0x3C0, 0x33);  // 13h, with the palette kept on
  outportb(0x3C0, static_cast<std::uint8_t>(pixels * 2));
}

// Mode 13h unchained: four planes, 80 bytes a row in each.
void unchain() {
  SetMode(0x13);
  seq(0x04, 0x06);   // chain-4 off
  crtc(0x14, 0x00);  // doubleword mode off
  crtc(0x17, 0xE3);  // byte mode
}

// 480 scan lines, doubled: 320 x 240 with square pixels.
void mode_x() {
  unchain();
  outportb(0x3C2, 0xE3);
  outportb(0x3D4, 0x11);
  outportb(0x3D5, inportb(0x3D5) & 0x7F);  // registers 0 to 7 writable
  static const std::uint16_t timing[] = {0x0D06, 0x3E07, 0x4109, 0xEA10,
                                         0xAC11, 0xDF12, 0xE715, 0x0616};
  for (std::uint16_t t : timing)
    crtc(static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t >> 8));
}

using Pattern = std::uint8_t (*)(int x, int y);

// Plane by plane, as fast fills did: one map mask per plane, then plain stores.
void draw(unsigned base, int width, int height, Pattern colour) {
  const int bytes = width / 4;
  for (int p = 0; p < 4; ++p) {
    seq(0x02, static_cast<std::uint8_t>(1 << p));
    for (int y = 0; y < height; ++y)
      for (int k = 0; k < bytes; ++k)
        DIR_VGA[(base + static_cast<unsigned>(y * bytes + k)) & 0xFFFF] = colour(4 * k + p, y);
  }
  seq(0x02, 0x0F);
}

// ---- The checking side ----------------------------------------------------------------------

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool operator==(const Picture &) const = default;
};

// What the display shows at each retrace, consecutive repeats left out.
std::vector<Picture> shown(int (*program)()) {
  std::vector<Picture> pictures;
  host::HeadlessOptions o;
  o.stall_frames = 50;
  o.on_frame = [&](std::int64_t, const pc::Machine &m) {
    if (!m.vga.graphics()) return;
    pc::ScreenState s;
    pc::capture(m, false, s);
    Picture p{s.width, s.height, {s.vram.begin(), s.vram.begin() + s.width * s.height}};
    if (pictures.empty() || !(pictures.back() == p)) pictures.push_back(std::move(p));
  };
  const host::HeadlessResult r = host::run_headless(program, o);
  EXPECT_EQ(r.status, 0) << r.error;
  return pictures;
}

Picture expected(int width, int height, auto colour) {
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels[y * width + x] = colour(x, y);
  return p;
}

// The first pixel that differs, for a readable failure.
::testing::AssertionResult same(const Picture &got, const Picture &want) {
  if (got.width != want.width || got.height != want.height)
    return ::testing::AssertionFailure() << "size " << got.width << "x" << got.height << ", wanted "
                                         << want.width << "x" << want.height;
  for (std::size_t i = 0; i < want.pixels.size(); ++i)
    if (got.pixels[i] != want.pixels[i])
      return ::testing::AssertionFailure()
             << "pixel " << i % want.width << "," << i / want.width << " is " << int{got.pixels[i]}
             << ", wanted " << int{want.pixels[i]};
  return ::testing::AssertionSuccess();
}

// ---- Page flipping in 320 x 240 --------------------------------------------------------------

constexpr unsigned kPage = 80 * 240;
std::uint8_t page_a(int x, int y) {
  return static_cast<std::uint8_t>(x + y);
}
std::uint8_t page_b(int x, int y) {
  return static_cast<std::uint8_t>(3 * x ^ y);
}

int flipping() {
  mode_x();
  draw(0, 320, 240, page_a);
  draw(kPage, 320, 240, page_b);
  for (int i = 0; i < 6; ++i) {
    WaitRetrace();
    set_start(i % 2 ? 0 : kPage);
  }
  WaitRetraceN(2);
  return 0;
}

TEST(ModeX, TwoPagesFlipAtTheRetraceWithoutTearing) {
  const std::vector<Picture> p = shown(flipping);
  const Picture a = expected(320, 240, page_a), b = expected(320, 240, page_b);
  ASSERT_EQ(p.size(), 7u) << "the first page, then one picture per flip";
  for (std::size_t i = 0; i < p.size(); ++i)
    EXPECT_TRUE(same(p[i], i % 2 ? b : a)) << "picture " << i;
}

// ---- Scrolling a 640 x 400 virtual screen by start address and pel panning ------------------

std::uint8_t field(int x, int y) {
  return static_cast<std::uint8_t>(3 * x + 5 * y);
}
struct Offset {
  int x, y;
};
constexpr Offset kScroll[] = {{0, 0}, {1, 0}, {6, 3}, {77, 150}, {319, 199}};

int scrolling() {
  unchain();
  crtc(0x13, 80);  // 160 bytes a row: 640 pixels
  draw(0, 640, 400, field);
  for (const Offset &o : kScroll) {
    WaitRetrace();
    set_start(static_cast<unsigned>(o.y * 160 + o.x / 4));
    set_pan(o.x % 4);
  }
  WaitRetraceN(2);
  return 0;
}

TEST(ModeX, StartAddressAndPanningScrollAVirtualScreen) {
  const std::vector<Picture> p = shown(scrolling);
  ASSERT_EQ(p.size(), std::size(kScroll));
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Offset o = kScroll[i];
    EXPECT_TRUE(
        same(p[i], expected(320, 200, [o](int x, int y) { return field(x + o.x, y + o.y); })))
        << "scrolled to " << o.x << "," << o.y;
  }
}

// ---- A split screen: a status bar from address 0 below a panned, scrolled field -------------

std::uint8_t status_bar(int x, int y) {
  return static_cast<std::uint8_t>(7 * x + y);
}

int split() {
  mode_x();
  draw(0, 320, 40, status_bar);
  draw(80 * 40, 320, 240, field);
  crtc(0x18, 0x8F);  // line compare 399: bit 8 is in register 7 (set), bit 9 in 9 (cleared)
  crtc(0x09, 0x01);
  inportb(0x3DA);
  outportb(0x3C0, 0x30);
  outportb(0x3C0, 0x61);  // mode control: the split part is not panned
  WaitRetrace();
  set_start(80 * 40 + 80 * 10);
  set_pan(1);
  WaitRetraceN(2);
  return 0;
}

TEST(ModeX, LineCompareSplitsTheScreenAtTheStatusBar) {
  const std::vector<Picture> p = shown(split);
  ASSERT_FALSE(p.empty());
  EXPECT_TRUE(same(p.back(), expected(320, 240, [](int x, int y) {
                     // Panned past the field's 320 pixels: the next row's first, as memory runs on.
                     if (y >= 200) return status_bar(x, y - 200);
                     return x < 319 ? field(x + 1, y + 10) : field(0, y + 11);
                   })));
}

// ---- 320 x 400: rows no longer doubled ------------------------------------------------------

std::uint8_t tall(int x, int y) {
  return static_cast<std::uint8_t>(x + 3 * y);
}

int four_hundred() {
  unchain();
  crtc(0x09, 0x40);  // one scan line a row
  draw(0, 320, 400, tall);
  WaitRetraceN(2);
  return 0;
}

TEST(ModeX, MaximumScanLineZeroShows400Rows) {
  const std::vector<Picture> p = shown(four_hundred);
  ASSERT_FALSE(p.empty());
  EXPECT_TRUE(same(p.back(), expected(320, 400, tall)));
}

// ---- A latch copy: write mode 1 from off-screen memory --------------------------------------

std::uint8_t sprite(int x, int y) {
  return static_cast<std::uint8_t>(16 + x * 5 + y);
}
std::uint8_t sprite_on_screen(int x, int y) {
  return x >= 40 && x < 72 && y >= 50 && y < 66 ? sprite(x - 40, y - 50) : 0;
}

int latch_copy() {
  unchain();
  draw(16000, 32, 16, sprite);  // 8 bytes a row, off the screen
  gc(0x05, 0x41);               // write mode 1
  for (int y = 0; y < 16; ++y)
    for (int k = 0; k < 8; ++k) {
      pc_vga_read(static_cast<std::uint16_t>(16000 + y * 8 + k));
      pc_vga_write(static_cast<std::uint16_t>((50 + y) * 80 + 10 + k), 0);
    }
  gc(0x05, 0x40);
  WaitRetraceN(2);
  return 0;
}

TEST(ModeX, WriteModeOneCopiesFourPixelsPerByteThroughTheLatches) {
  const std::vector<Picture> p = shown(latch_copy);
  ASSERT_FALSE(p.empty());
  EXPECT_TRUE(same(p.back(), expected(320, 200, sprite_on_screen)));
}

// ---- Chained: mode 13h's memory scrolled and split by the CRT controller ---------------------

TEST(Mode13h, StartAddressAndLineCompareScanChainedMemory) {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  SetMode(0x13);
  for (int i = 0; i < 65536; ++i) DIR_VGA[i] = static_cast<std::uint8_t>(i / 320 * 3 + i % 7);
  set_start(80);     // doublewords: one row of 320 bytes
  crtc(0x18, 0x2B);  // line compare 299, bit 8 in register 7 (set) and bit 9 in 9 (cleared):
  crtc(0x09, 0x01);  // rows from 150 on
  pc::ScreenState s;
  pc::capture(m, false, s);
  Picture got{s.width, s.height, {s.vram.begin(), s.vram.begin() + 64000}};
  EXPECT_TRUE(same(got, expected(320, 200, [](int x, int y) {
                     const int row = y < 150 ? y + 1 : y - 150;
                     return static_cast<std::uint8_t>((row * 320 + x) / 320 * 3 +
                                                      (row * 320 + x) % 7);
                   })));
}

// ---- The graphics controller's write and read modes, one byte at a time ---------------------

pc::Machine &fresh() {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  return m;
}

std::array<std::uint8_t, 4> planes_at(std::uint16_t a) {
  std::array<std::uint8_t, 4> v{};
  for (int p = 0; p < 4; ++p) {
    gc(0x04, static_cast<std::uint8_t>(p));
    v[p] = pc_vga_read(a);
  }
  return v;
}

TEST(Vga, WriteModesSetResetRotateLogicalOperationAndBitMask) {
  struct Case {
    const char *what;
    std::uint8_t map_mask, set_reset, enable, rotate, mode, bit_mask, value;
    std::array<std::uint8_t, 4> planes;
  } cases[] = {
      {"mode 0, set/reset on planes 0 and 1",
       0x0F,
       0x05,
       0x03,
       0x00,
       0x40,
       0xFF,
       0xF0,
       {0xFF, 0x00, 0xF0, 0xF0}},
      {"mode 0, rotate 4 and XOR, bit mask 0Fh",
       0x0F,
       0,
       0,
       0x1C,
       0x40,
       0x0F,
       0x12,
       {0x10, 0x23, 0x45, 0x89}},
      {"mode 2, bit mask 3Ch", 0x0F, 0, 0, 0x00, 0x42, 0x3C, 0x0A, {0x01, 0x3E, 0x40, 0xBC}},
      {"mode 3, set/reset through the rotated value and bit mask",
       0x0F,
       0x06,
       0,
       0x00,
       0x43,
       0xCC,
       0xF0,
       {0x11, 0xE2, 0xC4, 0x08}},
      {"mode 0, map mask on planes 0 and 3",
       0x09,
       0,
       0,
       0x00,
       0x40,
       0xFF,
       0x5A,
       {0x5A, 0x00, 0x00, 0x5A}},
      {"mode 1, the latches", 0x0F, 0, 0, 0x00, 0x41, 0x00, 0x00, {0x11, 0x22, 0x44, 0x88}},
  };
  fresh();
  unchain();
  const std::uint8_t latches[4] = {0x11, 0x22, 0x44, 0x88};
  for (int p = 0; p < 4; ++p) {
    seq(0x02, static_cast<std::uint8_t>(1 << p));
    pc_vga_write(100, latches[p]);
  }
  for (const Case &c : cases) {
    seq(0x02, 0x0F);
    pc_vga_write(200, 0);
    pc_vga_read(100);  // the latches
    seq(0x02, c.map_mask);
    gc(0x00, c.set_reset);
    gc(0x01, c.enable);
    gc(0x03, c.rotate);
    gc(0x05, c.mode);
    gc(0x08, c.bit_mask);
    pc_vga_write(200, c.value);
    gc(0x00, 0), gc(0x01, 0), gc(0x03, 0), gc(0x05, 0x40), gc(0x08, 0xFF);
    EXPECT_EQ(planes_at(200), c.planes) << c.what;
  }
  // Read mode 1: bits where every plane not left out matches the colour compare register.
  gc(0x05, 0x48);
  gc(0x02, 0x00);
  gc(0x07, 0x01);
  EXPECT_EQ(pc_vga_read(100), 0xEE);
  gc(0x07, 0x03);
  EXPECT_EQ(pc_vga_read(100), 0xCC);
  outportb(0x3CE, 0x05);
  EXPECT_EQ(inportb(0x3CF), 0x48) << "read back as written";
}

// Plain stores while chained but masked reach only the planes the mask enables; chained again,
// the window holds each plane's bytes where chain-4 puts them.
TEST(Vga, PlainStoresFollowTheMapMaskAndChainFourComesBack) {
  fresh();
  SetMode(0x13);
  seq(0x02, 0x01);
  for (int i = 0; i < 8; ++i) DIR_VGA[i] = 9;
  seq(0x02, 0x0F);
  EXPECT_EQ(std::vector<std::uint8_t>(DIR_VGA, DIR_VGA + 8),
            (std::vector<std::uint8_t>{9, 0, 0, 0, 9, 0, 0, 0}));
  unchain();
  seq(0x02, 0x04);
  DIR_VGA[8] = 7;  // plane 2, address 8
  seq(0x04, 0x0E);
  EXPECT_EQ(DIR_VGA[10], 7);
}

// Unchained, the window shows the planes that stores reach: a clear with every plane selected
// reaches planes that held other bytes than the read map's, and a pixel's read-modify-write with
// one plane selected reads that plane.
TEST(Vga, PlainStoresUnchainedReachEverySelectedPlane) {
  fresh();
  unchain();
  for (int p = 0; p < 4; ++p) {
    seq(0x02, static_cast<std::uint8_t>(1 << p));
    DIR_VGA[5] = static_cast<std::uint8_t>(p == 0 ? 0 : 10 + p);  // plane 0 already 0
    DIR_VGA[6] = 0xFF;                                            // all four the same
  }
  seq(0x02, 0x0F);
  EXPECT_EQ(DIR_VGA[6], 0xFF) << "the planes agree";
  DIR_VGA[5] = 0;
  seq(0x02, 0x04);
  DIR_VGA[6] |= 0x0F;  // plane 2 only
  seq(0x02, 0x0F);
  EXPECT_EQ(planes_at(5), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(planes_at(6), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
  seq(0x02, 0x02);
  DIR_VGA[6] &= 0x0F;
  seq(0x02, 0x0F);
  EXPECT_EQ(planes_at(6), (std::array<std::uint8_t, 4>{0xFF, 0x0F, 0xFF, 0xFF}));
}

TEST(Vga, RegistersReadBackAsWrittenAndProtectedCrtcRegistersHold) {
  fresh();
  SetMode(0x13);
  struct File {
    std::uint16_t index, data;
    int count;
  } files[] = {{0x3C4, 0x3C5, 5}, {0x3CE, 0x3CF, 9}, {0x3D4, 0x3D5, 25}};
  crtc(0x11, 0x0E);  // unprotected
  for (const File &f : files)
    for (int i = 0; i < f.count; ++i) {
      const auto v = static_cast<std::uint8_t>(0x5A ^ (i * 37));
      outportb(f.index, static_cast<std::uint8_t>(i));
      if (f.index == 0x3D4 && i == 0x11) continue;
      outportb(f.data, v);
      EXPECT_EQ(inportb(f.data), v) << std::hex << f.data << " index " << i;
    }
  crtc(0x11, 0x8E);  // protected
  crtc(0x00, 0x12);
  crtc(0x07, 0xFF);
  outportb(0x3D4, 0x00);
  EXPECT_EQ(inportb(0x3D5), 0x5A);
  outportb(0x3D4, 0x07);
  EXPECT_EQ(inportb(0x3D5), static_cast<std::uint8_t>(0x5A ^ (7 * 37)) | 0x10)
      << "only the line compare's bit 8";
  outportb(0x3C2, 0xE3);
  EXPECT_EQ(inportb(0x3CC), 0xE3);
  inportb(0x3DA);
  outportb(0x3C0, 0x13);
  outportb(0x3C0, 0x06);
  outportb(0x3C0, 0x13);
  EXPECT_EQ(inportb(0x3C1), 0x06);
  SetMode(0x13);
  outportb(0x3D4, 0x13);
  EXPECT_EQ(inportb(0x3D5), 0x28) << "the mode set loads mode 13h's registers";
}

}  // namespace
