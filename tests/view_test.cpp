/*
 * Checks how a 320 x 200 or other small picture is placed and scaled into a window. The first
 * tests pin the geometry: the 4:3 or square rectangle, the mapping from window position to screen
 * position, and the axis maps that name the source row or column for each window row or column.
 * The later tests run the scaler over a pixel buffer and check two things: which row spans it
 * reports as redrawn, and whether the buffer equals a slow reference built from the same axis
 * maps. The scaler remembers its last picture, so the order of draws within a test matters.
 */
#include "host/desktop/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "host/desktop/scaler.h"

namespace {

// The tighter side sets the size and the other is centred. At 1200 x 720 the height allows 720 * 4
// / 3 = 960 columns, leaving (1200 - 960) / 2 = 120 on the left; at 800 x 900 the width allows 600
// rows, leaving 150 above.
TEST(View, FitsFourThirdsWithBlackBars) {
  host::Rect r = host::fit_4_3(960, 720);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.w, 960);
  r = host::fit_4_3(1200, 720);
  EXPECT_EQ(r.x, 120);
  EXPECT_EQ(r.w, 960);
  EXPECT_EQ(r.h, 720);
  r = host::fit_4_3(800, 900);
  EXPECT_EQ(r.w, 800);
  EXPECT_EQ(r.h, 600);
  EXPECT_EQ(r.y, 150);
}

// The factor is the ratio rounded up: 720 / 200 = 3.6 gives 4, so the enlarged picture is never
// smaller than its destination. A destination smaller than the source still gives 1.
TEST(View, PrescaleReachesTheDestination) {
  EXPECT_EQ(host::prescale_factor(320, 960), 3);
  EXPECT_EQ(host::prescale_factor(200, 720), 4);
  EXPECT_EQ(host::prescale_factor(320, 200), 1);
}

TEST(View, WindowRowsMapThroughPixelCentres) {
  // 720 rows show 200: blocks of 4, 3, 4, 3, 4 rows.
  struct Case {
    // The centre of window row r falls on screen row (2r + 1) * 200 / 1440, rounded down. Row 7
    // gives 15 * 200 / 1440 = 2.08, so 2, where its top edge, 7 * 200 / 720 = 1.94, would give 1.
    // Rows outside the picture clamp to 0 or 199.
    int window_row, screen_row;
  } cases[] = {{0, 0},    {3, 0},     {4, 1},     {6, 1},     {7, 2},  {148, 41}, {150, 41},
               {151, 42}, {360, 100}, {363, 100}, {719, 199}, {-5, 0}, {800, 199}};
  for (const Case &c : cases)
    EXPECT_EQ(host::to_screen(c.window_row, 0, 720, 200), c.screen_row) << c.window_row;
  EXPECT_EQ(host::to_screen(120 + 959, 120, 960, 320), 319);
  EXPECT_EQ(host::to_screen(120 + 2, 120, 960, 320), 0);
  EXPECT_EQ(host::to_screen(120 + 3, 120, 960, 320), 1);
}

}  // namespace

namespace {

TEST(View, SquareLookIsTheLargestWholeMultiple) {
  struct Case {
    // The smaller of the two whole ratios wins: 1280 / 320 = 4 and 1024 / 200 = 5 give 4, so 1280
    // x 800 with (1024 - 800) / 2 = 112 rows above.
    int w, h, src_w, src_h;
    host::Rect r;
  } cases[] = {{960, 720, 320, 200, {0, 60, 960, 600}},
               {1280, 1024, 320, 200, {0, 112, 1280, 800}},
               {960, 720, 640, 400, {160, 160, 640, 400}},
               {320, 240, 640, 400, {0, 20, 320, 200}}};  // smaller than the screen
  for (const Case &c : cases)
    EXPECT_EQ(host::picture_rect(c.w, c.h, c.src_w, c.src_h, host::Look::kSquare), c.r) << c.w;
  EXPECT_EQ(host::picture_rect(1200, 720, 320, 200, host::Look::kFourThirds),
            host::fit_4_3(1200, 720));
}

TEST(View, AxisMapsCopyOrBlendNeighbours) {
  // 320 to 960: every column a copy, three of each.
  const auto cols = host::axis_map(320, 960, host::Look::kFourThirds);
  // Packing index and weight into one number checks both at once: column d must copy source column
  // d / 3 with weight 0.
  for (int d = 0; d < 960; ++d) ASSERT_EQ(cols[d].a * 1000 + cols[d].weight, d / 3 * 1000) << d;
  // 200 to 720: the rows through pixel centres are copies of the screen row to_screen names;
  // the others blend that row with the next one; no row reaches past the screen.
  const auto rows = host::axis_map(200, 720, host::Look::kFourThirds);
  int blends = 0;
  for (int r = 0; r < 720; ++r) {
    const int s = host::to_screen(r, 0, 720, 200);
    // A blended row mixes a with a + 1, so the row that to_screen names may be either of the two.
    // A copy must name it exactly.
    ASSERT_TRUE(rows[r].a == s || (rows[r].weight > 0 && rows[r].a + 1 == s)) << r;
    ASSERT_TRUE(rows[r].weight == 0 || rows[r].a + 1 < 200) << r;
    blends += rows[r].weight > 0;
  }
  EXPECT_GT(blends, 0);
  EXPECT_LT(blends, 200) << "at most one blended row between two screen rows";
  for (int r : {0, 1, 2, 5, 360, 719}) EXPECT_EQ(rows[r].weight, 0) << r;
  // Square pixels: copies only, even blocks.
  for (const host::Tap &t : host::axis_map(200, 600, host::Look::kSquare)) EXPECT_EQ(t.weight, 0);
  EXPECT_EQ(host::axis_map(200, 600, host::Look::kSquare)[599].a, 199);
}

// The unchained modes' pictures fill the same 4:3 window: 320 x 240 at square pixels (every
// window row a copy, three of each), 320 x 400 with every screen row shown.
TEST(View, TallerScreensKeepFourThirds) {
  for (int src_h : {240, 400})
    EXPECT_EQ(host::picture_rect(960, 720, 320, src_h, host::Look::kFourThirds),
              (host::Rect{0, 0, 960, 720}))
        << src_h;
  const auto rows240 = host::axis_map(240, 720, host::Look::kFourThirds);
  for (int r = 0; r < 720; ++r) ASSERT_EQ(rows240[r].a * 1000 + rows240[r].weight, r / 3 * 1000);
  const auto rows400 = host::axis_map(400, 720, host::Look::kFourThirds);
  std::vector<bool> seen(400);
  for (const host::Tap &t : rows400) {
    // The neighbour a + 1 is read only when the weight is not 0, so the last screen row may appear
    // only as a copy or as the second half of a blend.
    ASSERT_LT(t.a + (t.weight > 0), 400);
    seen[t.a] = true;
    if (t.weight) seen[t.a + 1] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

// The canvas points into pixels, so pixels must stay declared first: members are initialised in
// declaration order. The fill is not black, so black bars prove that the scaler painted them.
struct Drawn {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(1000 * 720, 0x12345678);
  host::Canvas canvas{pixels.data(), 1000, 720, 1000};
  std::uint32_t at(int x, int y) const { return pixels[y * 1000 + x]; }
};

host::IndexedPicture grey_ramp() {
  host::IndexedPicture p;
  p.width = 320;
  p.height = 200;
  p.pixels.resize(64000);
  // Each pixel holds its own row number and colour i is grey level i, so a window pixel tells
  // which screen row it shows: row 100 reads 646464h, row 199 C7C7C7h.
  for (int i = 0; i < 64000; ++i) p.pixels[i] = static_cast<std::uint8_t>(i / 320);
  for (int i = 0; i < 256; ++i) p.colours[i] = 0xFF000000u | i * 0x010101u;
  p.colour_count = 256;
  return p;
}

TEST(View, ScalerRedrawsOnlyTheRowsThatChanged) {
  Drawn d;
  host::Scaler s;
  host::IndexedPicture p = grey_ramp();
  const host::Rect where = host::fit_4_3(1000, 720);  // 960 x 720 at x = 20
  auto spans = s.draw(p, d.canvas, where, host::Look::kFourThirds, false);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0], (std::pair<int, int>(0, 720))) << "the first picture is drawn whole";
  EXPECT_EQ(d.at(0, 0), 0xFF000000u) << "bars black";
  EXPECT_EQ(d.at(999, 719), 0xFF000000u);
  EXPECT_EQ(d.at(20, 360), 0xFF646464u) << "window row 360 shows screen row 100";
  EXPECT_EQ(d.at(979, 719), 0xFFC7C7C7u);
  const std::uint32_t between = d.at(500, 3);  // row 3 of 720 lies between screen rows 0 and 1
  EXPECT_TRUE(between == 0xFF000000u || between == 0xFF010101u);

  EXPECT_TRUE(s.draw(p, d.canvas, where, host::Look::kFourThirds, false).empty())
      << "nothing changed, nothing drawn";

  p.pixels[100 * 320 + 7] = 255;
  spans = s.draw(p, d.canvas, where, host::Look::kFourThirds, false);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_LE(spans[0].first, 360);
  // Spans are half-open. Screen row 100 covers window rows 360 to 363.6, so rows 360 to 363 must
  // be redrawn and the end is at least 364.
  EXPECT_GE(spans[0].second, 364);
  EXPECT_LE(spans[0].second - spans[0].first, 6) << "only the rows that show screen row 100";
  EXPECT_EQ(d.at(20 + 7 * 3 + 1, 361), 0xFFFFFFFFu);

  p.pixels[10 * 320] = 255;
  p.pixels[190 * 320] = 255;
  EXPECT_EQ(s.draw(p, d.canvas, where, host::Look::kFourThirds, false).size(), 2u)
      << "two rows far apart, two spans";

  p.colours[1] = 0xFFFF0000u;
  spans = s.draw(p, d.canvas, where, host::Look::kFourThirds, false);
  ASSERT_EQ(spans.size(), 1u);
  // Only screen row 1 uses colour 1. It covers window rows 3.6 to 7.2, so the blended rows 3 and 7
  // change along with the copies 4 to 6.
  EXPECT_EQ(spans[0], (std::pair<int, int>(3, 8))) << "a new colour: the rows that show it";
  EXPECT_EQ(d.at(20, 5), 0xFFFF0000u);
}

// What a window pixel must be, straight from the axis maps: each screen row blended across
// the columns, then the two rows blended, each channel as (x * (256 - w) + y * w) >> 8.
std::uint32_t mix(std::uint32_t x, std::uint32_t y, int w) {
  // The shift by 8 drops the fraction before the channel moves back into place: 200 and 100 with
  // weight 64 give (200 * 192 + 100 * 64) >> 8 = 175. Weight 0 returns x untouched.
  std::uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t a = x >> shift & 0xFF, b = y >> shift & 0xFF;
    out |=
        (a * static_cast<std::uint32_t>(256 - w) + b * static_cast<std::uint32_t>(w)) >> 8 << shift;
  }
  return w ? out : x;
}

std::vector<std::uint32_t> reference(const host::IndexedPicture &p, int w, int h, host::Look look) {
  // Columns are blended before rows, and the order matters because each blend rounds down. With
  // weight 0 the second index falls back to a, which keeps the last row and column from reading
  // past the picture.
  const auto cols = host::axis_map(p.width, w, look), rows = host::axis_map(p.height, h, look);
  std::vector<std::uint32_t> across(static_cast<std::size_t>(p.height) * w), out;
  for (int s = 0; s < p.height; ++s)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t *row = &p.pixels[static_cast<std::size_t>(s) * p.width];
      const host::Tap c = cols[x];
      across[s * w + x] =
          mix(p.colours[row[c.a]], p.colours[row[c.weight ? c.a + 1 : c.a]], c.weight);
    }
  for (const host::Tap &r : rows)
    for (int x = 0; x < w; ++x)
      out.push_back(mix(across[r.a * w + x], across[(r.weight ? r.a + 1 : r.a) * w + x], r.weight));
  return out;
}

// Any screen size and layout: after pixels, a few colours or all of them change, the window
// holds exactly the picture drawn from scratch.
TEST(View, ScalerKeepsEveryPixelAsDrawnFromScratch) {
  struct Case {
    int src_w, src_h, w, h;
    host::Look look;
  } cases[] = {
      {320, 200, 960, 720, host::Look::kFourThirds}, {320, 200, 500, 375, host::Look::kFourThirds},
      {320, 200, 640, 400, host::Look::kSquare},     {640, 400, 800, 600, host::Look::kFourThirds},
      {320, 240, 640, 480, host::Look::kFourThirds}, {320, 400, 640, 480, host::Look::kFourThirds},
      {322, 200, 966, 724, host::Look::kFourThirds}};  // rows that end between vectors
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.src_w << "x" << c.src_h << " in " << c.w << "x" << c.h);
    host::IndexedPicture p;
    p.width = c.src_w;
    p.height = c.src_h;
    p.colour_count = 256;
    p.pixels.resize(static_cast<std::size_t>(c.src_w) * c.src_h);
    std::uint32_t seed = 12345;
    // The fixed seed and wrapping 32-bit arithmetic repeat the same sequence on every run. The
    // shift drops the low bits, which vary least in a generator of this kind.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    // Colours 0 to 15 in bands, 16 to 255 scattered: rows that hold few colours and rows that
    // hold many.
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
      p.pixels[i] =
          static_cast<std::uint8_t>(i / c.src_w % 3 ? i / c.src_w % 16 : 16 + next() % 240);
    for (auto &colour : p.colours) colour = 0xFF000000u | (next() & 0xFFFFFFu);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.w) * c.h);
    const host::Canvas canvas{pixels.data(), c.w, c.h, c.w};
    // The picture fills the whole canvas, whatever its proportions, so the reference needs no
    // bars.
    const host::Rect where{0, 0, c.w, c.h};
    host::Scaler s;
    // The changes pile up on one picture and one scaler, so each draw starts from what the last
    // one left. The first changes nothing and so checks the initial full draw.
    const std::function<void(host::IndexedPicture &)> changes[] = {
        [](host::IndexedPicture &) {},
        [&](host::IndexedPicture &q) {
          for (int k = 0; k < 50; ++k) q.pixels[next() % q.pixels.size()] = next() & 0xFF;
        },
        [](host::IndexedPicture &q) { q.colours[3] = 0xFF102030u; },
        [](host::IndexedPicture &q) { q.colours[200] = 0xFFF0E0D0u; },
        [](host::IndexedPicture &q) {
          // Going upwards, each entry takes its neighbour before that neighbour is overwritten;
          // colour 80 keeps its value.
          for (int i = 16; i < 80; ++i) q.colours[i] = q.colours[i + 1];  // a cycle
        },
        [&](host::IndexedPicture &q) {
          for (auto &colour : q.colours) colour = 0xFF000000u | (next() & 0xFFFFFFu);
        },
    };
    int step = 0;
    for (const auto &change : changes) {
      change(p);
      s.draw(p, canvas, where, c.look, false);
      ASSERT_TRUE(pixels == reference(p, c.w, c.h, c.look)) << "after change " << step;
      ++step;
    }
  }
}

}  // namespace
