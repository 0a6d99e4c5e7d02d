// Each example run headless with Esc scripted, and one property of what it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "examples/common/example.h"
#include "examples/cycling/cycling.h"
#include "examples/fades/fades.h"
#include "examples/shapes/shapes.h"
#include "examples/showpcx/showpcx.h"
#include "examples/sprites/sprites.h"
#include "host/headless/headless.h"
#include "vga/vga.h"

namespace {

using Screens = std::map<std::int64_t, pc::ScreenState>;

// Runs the program with Esc pressed at `esc`, keeping the display of the frames asked for.
Screens run(int (*program)(void), std::int64_t esc, std::vector<std::int64_t> frames) {
  Screens shown;
  host::HeadlessOptions o;
  o.script.keys(esc, {0x01, 0x81});
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    for (std::int64_t f : frames)
      if (f == frame) pc::capture(m, true, shown[frame]);
  };
  const host::HeadlessResult r = host::run_headless(program, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.error, "");
  EXPECT_LE(r.frames, esc + 80) << "Esc ends it within a fade's length";
  EXPECT_EQ(shown.size(), frames.size());
  return shown;
}

std::vector<std::uint8_t> file(const char *name) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE *f = std::fopen(asset(name), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

bool dac_is(const pc::ScreenState &s, const std::uint8_t *pal) {
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k)
      if (s.dac[i][k] != pal[i * 3 + k]) return false;
  return true;
}

TEST(Examples, FadesShowBothPicturesInFullAndEndInWhite) {
  const std::vector<std::uint8_t> dawn = file("dawn.pic"), dusk = file("dusk.pic");
  ASSERT_EQ(dawn.size(), 64768u);
  ASSERT_EQ(dusk.size(), 64768u);
  Screens s = run(fades_main, 420, {30, 100, 300, 400});
  EXPECT_TRUE(std::equal(dawn.begin() + 768, dawn.end(), s[100].vram.begin()));
  EXPECT_TRUE(dac_is(s[100], dawn.data())) << "faded in to the picture's own palette";
  EXPECT_FALSE(dac_is(s[30], dawn.data())) << "half-way through the fade in";
  EXPECT_TRUE(std::equal(dusk.begin() + 768, dusk.end(), s[300].vram.begin()));
  EXPECT_TRUE(dac_is(s[300], dusk.data()));
  const std::vector<std::uint8_t> white(768, 63);
  EXPECT_TRUE(dac_is(s[400], white.data())) << "faded to white";
}

TEST(Examples, CyclingRotatesOneEntryAFrameAndLeavesThePixels) {
  Screens s = run(cycling_main, 40, {10, 11});
  EXPECT_EQ(s[10].vram, s[11].vram);
  for (int i = 17; i < 80; ++i) EXPECT_EQ(s[11].dac[i], s[10].dac[i - 1]) << "entry " << i;
  EXPECT_EQ(s[11].dac[16], s[10].dac[79]);
  EXPECT_NE(s[10].dac[16], s[10].dac[48]);
  EXPECT_EQ(s[10].vram[100 * 320 + 160 + 30], 16 + 30 / 3) << "ring of radius 30";
  for (int i = 0; i < 64000; ++i)
    ASSERT_GE(s[10].vram[i], 16) << "no pixel left out of the rings: " << i % 320 << "," << i / 320;
}

TEST(Examples, ShapesShowEveryFrameWhole) {
  std::vector<std::int64_t> frames;
  for (int f = 2; f < 30; ++f) frames.push_back(f);
  Screens s = run(shapes_main, 40, frames);
  for (auto &[frame, st] : s) {
    int border = 0;
    for (int x = 0; x < 320; ++x) border += st.vram[199 * 320 + x] == 7;
    for (int y = 0; y < 200; ++y) border += st.vram[y * 320] == 7;
    EXPECT_EQ(border, 520) << "frame " << frame;
    EXPECT_GE(st.vram[100 * 320 + 160], 32) << "the star's centre, frame " << frame;
    // The star's rays (the first eight; the boxes share the others' colours), 90 pixels across,
    // reach 90 / 1.2 = 75 rows up and down, as Circle's do.
    int reach_x = 0, reach_y = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (st.vram[y * 320 + x] >= 32 && st.vram[y * 320 + x] < 40)  // rays 0 to 7
          reach_x = std::max(reach_x, std::abs(x - 160)),
          reach_y = std::max(reach_y, std::abs(y - 100));
    EXPECT_GE(reach_x, 85) << "frame " << frame;
    EXPECT_LE(reach_y, 75) << "frame " << frame;
    EXPECT_GE(reach_y, 70) << "frame " << frame;
  }
  EXPECT_NE(s[10].vram, s[20].vram) << "it moves";
}

TEST(Examples, SpriteShowsTheBackgroundThroughColour0) {
  Screens s = run(sprites_main, 70, {60});
  const auto &v = s[60].vram;
  int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (v[y * 320 + x] >= 1 && v[y * 320 + x] <= 4)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  ASSERT_GE(x1, 0) << "the ball is on screen";
  // Round on the 4:3 screen: 1.2 times as wide as high in pixels.
  EXPECT_EQ(x1 - x0, 23);
  EXPECT_EQ(y1 - y0, 19);
  EXPECT_GT(x0, 10) << "it has moved from where it started";
  // Everything that is not the ball is the stripes, the corners of its square included.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (v[y * 320 + x] < 1 || v[y * 320 + x] > 4) {
        ASSERT_EQ(v[y * 320 + x], y / 10 % 2 ? 21 : 20) << x << "," << y;
      }
    }
  EXPECT_EQ(s[60].dac[20], (std::array<std::uint8_t, 3>{6, 12, 30}));
}

// The band's direction in each of the four frames, from the pixels of colour 2 as the screen
// shows them (rows 1.2 times as tall): a quarter of a half turn apart, all the way round.
TEST(Examples, SpriteBandTurnsAllTheWayRound) {
  std::vector<double> angles;
  t_sprite ball{};
  ASSERT_EQ(LoadSprite(asset("ball"), &ball, 4), 1);
  for (int f = 0; f < 4; ++f) {
    const unsigned char *block = ball.frame[f];
    double sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < block[1]; ++y)
      for (int x = 0; x < block[0]; ++x)
        if (block[2 + y * block[0] + x] == 2) {
          const double dx = x - 11.5, dy = (y - 9.5) * 1.2;
          sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
        }
    // The direction across the band: the axis of least spread.
    angles.push_back(std::fmod(0.5 * std::atan2(2 * sxy, sxx - syy) + 2 * M_PI, M_PI));
  }
  FreeSprite(&ball, 4);
  for (int f = 0; f < 4; ++f) {
    const double step = std::fmod(angles[(f + 1) % 4] - angles[f] + 2 * M_PI, M_PI);
    EXPECT_NEAR(step, M_PI / 4, 0.15) << "frame " << f + 1 << " to the next";
  }
}

TEST(Examples, PcxIsCentred) {
  Screens s = run(showpcx_main, 10, {5});
  const auto &v = s[5].vram;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 59 && x < 260 && y >= 39 && y < 160;
      const bool edge = inside && (x < 63 || y < 43 || x > 255 || y > 155);
      const std::uint8_t c = v[y * 320 + x];
      if (!inside) {
        ASSERT_EQ(c, 0) << x << "," << y;
      } else if (edge) {
        ASSERT_EQ(c, 200) << x << "," << y;
      } else {
        ASSERT_TRUE(c >= 1 && c <= 32) << x << "," << y;
      }
    }
  EXPECT_EQ(s[5].dac[200], (std::array<std::uint8_t, 3>{12, 12, 19}));
}

}  // namespace
