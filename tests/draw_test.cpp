// The drawing primitives, pixel by pixel, in an off-screen buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "vga/vga.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;  // (x, y)

// Owns one off-screen page of 320 x 200 bytes for the length of a scope. drawn() and the exact
// comparisons below count on the page starting as zeros, so a test takes a new Buffer for each
// figure or clears the page itself. Colour 0 can't be used to draw here, because drawn() would not
// see it.
struct Buffer {
  Buffer() { SetPVirtual(&p); }
  ~Buffer() { FreePVirtual(&p); }
  // Every pixel that is not 0, sorted by (x, y).
  Pixels drawn() const {
    Pixels out;
    // Columns run outside and rows inside, so the pixels come out already in the order in which
    // std::pair sorts; rect() uses the same nesting and can be compared without sorting.
    for (int x = 0; x < 320; ++x)
      for (int y = 0; y < 200; ++y)
        if (p[y * 320 + x]) out.push_back({x, y});
    return out;
  }
  t_pvirtual p = nullptr;
};

// Takes its argument by value, so the tables below can list pixels in drawing order and stay
// unchanged.
Pixels sorted(Pixels v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Both corners are included: rect(100, 103, 140, 180) holds 41 x 78 = 3198 pixels.
Pixels rect(int x1, int y1, int x2, int y2) {
  Pixels out;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) out.push_back({x, y});
  return out;
}

TEST(Sgn, GivesTheSign) {
  EXPECT_EQ(sgn(5), 1);
  EXPECT_EQ(sgn(32767), 1);
  EXPECT_EQ(sgn(0), 0);
  EXPECT_EQ(sgn(-1), -1);
  EXPECT_EQ(sgn(-32768), -1);
}

// The first two cases share their end points but not their pixels. From (0, 0) the row changes on
// reaching columns 2, 5 and 8; back from (8, 3) it changes on reaching 6, 3 and 0. Column 1 is
// therefore lit in row 0 one way and in row 1 the other.
TEST(Line, DrawsTheStepsOfItsDirection) {
  // Each line is a chain from its first point to its last, so its pixels give its order too.
  struct Case {
    int16_t x1, y1, x2, y2;
    Pixels want;
  } cases[] = {
      {0, 0, 8, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}}},
      {8, 3, 0, 0, {{8, 3}, {7, 3}, {6, 2}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
      {0, 0, 3, 8, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 8}}},
      {5, 5, 5, 5, {{5, 5}}},
      {10, 150, 14, 154, {{10, 150}, {11, 151}, {12, 152}, {13, 153}, {14, 154}}},
      {14, 150, 10, 154, {{14, 150}, {13, 151}, {12, 152}, {11, 153}, {10, 154}}},
      {300, 199, 303, 199, {{300, 199}, {301, 199}, {302, 199}, {303, 199}}},
      {40, 120, 40, 117, {{40, 120}, {40, 119}, {40, 118}, {40, 117}}},
  };
  for (const Case &c : cases) {
    Buffer b;
    Line(c.x1, c.y1, c.x2, c.y2, 9, b.p);
    EXPECT_EQ(b.drawn(), sorted(c.want))
        << "Line(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
  }
}

TEST(Line, CornerToCornerEndsExactlyAtBothCorners) {
  Buffer b;
  Line(0, 0, 319, 199, 9, b.p);
  const Pixels d = b.drawn();
  // Columns 0 to 319 with one pixel each. The list is sorted by x first, so front() and back() are
  // the two ends of the line.
  EXPECT_EQ(d.size(), 320u);
  EXPECT_EQ(d.front(), std::make_pair(0, 0));
  EXPECT_EQ(d.back(), std::make_pair(319, 199));
  for (std::size_t i = 1; i < d.size(); ++i) {  // one pixel per column, rows never go back
    EXPECT_EQ(d[i].first, d[i - 1].first + 1);
    EXPECT_LE(d[i].second - d[i - 1].second, 1);
    EXPECT_GE(d[i].second, d[i - 1].second);
  }
}

TEST(Runs, LengthIsLastMinusFirst) {
  // A run covers both its ends, so it has length + 1 pixels: 0 still draws one, 9 draws ten, and a
  // negative length draws none.
  struct Case {
    int16_t length;
    std::size_t pixels;
  } cases[] = {{0, 1}, {-1, 0}, {-5, 0}, {9, 10}};
  for (const Case &c : cases) {
    Buffer h, v;
    LineH(300, 150, c.length, 4, h.p);
    LineV(10, 180, c.length, 4, v.p);
    Pixels wh, wv;
    for (int i = 0; i <= c.length; ++i) {
      wh.push_back({300 + i, 150});
      wv.push_back({10, 180 + i});
    }
    EXPECT_EQ(h.drawn(), wh) << "LineH length " << c.length;
    EXPECT_EQ(v.drawn(), wv) << "LineV length " << c.length;
    EXPECT_EQ(wh.size(), c.pixels);
  }
}

// Swapped corners are not put in order. With x from 13 to 10 the horizontal edges would have
// length 10 - 13 = -3 and vanish, which leaves the two vertical ones; with y swapped only the
// horizontal edges remain.
TEST(Box, DrawsTheEdgesOfItsCornersAndFillBoxTheInside) {
  struct Case {
    int16_t x1, y1, x2, y2;
    Pixels want;
  } cases[] = {
      {10,
       20,
       13,
       22,
       {{10, 20},
        {10, 21},
        {10, 22},
        {11, 20},
        {11, 22},
        {12, 20},
        {12, 22},
        {13, 20},
        {13, 21},
        {13, 22}}},
      {13, 20, 10, 22, {{10, 20}, {10, 21}, {10, 22}, {13, 20}, {13, 21}, {13, 22}}},  // x swapped
      {10,
       22,
       13,
       20,
       {{10, 22},
        {11, 22},
        {12, 22},
        {13, 22},
        {10, 20},
        {11, 20},
        {12, 20},
        {13, 20}}},  // y swapped
      {50, 150, 50, 150, {{50, 150}}},
  };
  for (const Case &c : cases) {
    Buffer b;
    Box(c.x1, c.y1, c.x2, c.y2, 3, b.p);
    EXPECT_EQ(b.drawn(), sorted(c.want))
        << "Box(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
  }
  // FillBox with the same corner and the differences fills exactly what that border encloses.
  Buffer edge, fill;
  Box(100, 103, 140, 180, 3, edge.p);
  // FillBox takes a corner and differences, not a second corner: 40 and 77 here fill 41 columns
  // and 78 rows.
  FillBox(100, 103, 140 - 100, 180 - 103, 3, fill.p);
  EXPECT_EQ(fill.drawn(), rect(100, 103, 140, 180));
  const Pixels border = edge.drawn();
  // Two rows of 41 pixels, and two columns of 78 less the corners that the rows already hold.
  EXPECT_EQ(border.size(), 2u * 41 + 2u * 76);
  for (const auto &[x, y] : border) EXPECT_TRUE(x == 100 || x == 140 || y == 103 || y == 180);
}

TEST(FillBox, WholeBufferOrNothing) {
  Buffer b;
  FillBox(0, 0, 319, 199, 8, b.p);
  EXPECT_EQ(std::count(b.p, b.p + 64000, 8), 64000);
  // One negative difference is enough to draw nothing, whatever the other is; differences of 0
  // draw a single pixel, as the last case shows.
  for (auto [ancho, alto] : {std::pair{-1, 5}, {5, -1}, {-1, -1}}) {
    Buffer e;
    FillBox(20, 20, static_cast<int16_t>(ancho), static_cast<int16_t>(alto), 8, e.p);
    EXPECT_TRUE(e.drawn().empty()) << ancho << " x " << alto;
  }
  Buffer one;
  FillBox(319, 199, 0, 0, 8, one.p);
  EXPECT_EQ(one.drawn(), (Pixels{{319, 199}}));
}

// The circle as its definition computes it: a float angle from 0 in steps of 0.005 while it is
// below 6.28, each point worked out in double and truncated toward zero.
Pixels reference_circle(int cx, int cy, int radio, int *points = nullptr) {
  Pixels out;
  int count = 0;
  float angulo = 0;
  do {
    // The cast comes after the centre is added, and it cuts toward zero: a point at -0.9 lands in
    // column 0 and passes the test for the screen below, while one at -1.0 does not.
    const int x = static_cast<int>(radio * std::cos(static_cast<double>(angulo)) + cx);
    const int y = static_cast<int>(radio * std::sin(static_cast<double>(angulo)) / 1.2 + cy);
    if (x >= 0 && y >= 0 && x < 320 && y < 200) out.push_back({x, y});
    ++count;
    // The sum is made in double and rounded back to float at each step. Those rounding errors add
    // up and shift later points, so computing the angle as count * 0.005 would give another
    // circle.
    angulo = static_cast<float>(angulo + 0.005);
  } while (angulo < 6.28);
  if (points) *points = count;
  std::sort(out.begin(), out.end());
  // unique drops only neighbours that are equal, so it needs the sort before it.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

TEST(Circle, SpansTheRadiusAcrossAndTheRadiusOver1Point2Down) {
  int points = 0;
  reference_circle(0, 0, 0, &points);
  // 6.28 / 0.005 is exactly 1256, so the accumulated rounding decides whether one more point is
  // taken; this pins the count. The radius plays no part in it.
  EXPECT_EQ(points, 1256);
  Buffer b;
  Circle(100, 100, 10, 5, b.p);
  const Pixels d = b.drawn();
  ASSERT_FALSE(d.empty());
  auto [minx, maxx] = std::minmax_element(d.begin(), d.end());
  auto [miny, maxy] =
      std::minmax_element(d.begin(), d.end(), [](auto &a, auto &c) { return a.second < c.second; });
  EXPECT_EQ(minx->first, 90);
  EXPECT_EQ(maxx->first, 110);
  // 10 / 1.2 is 8.33: the top at 91.67 is cut to 91 and the bottom at 108.33 to 108, so the circle
  // reaches nine rows up but eight down.
  EXPECT_EQ(miny->second, 91);
  EXPECT_EQ(maxy->second, 108);
}

TEST(Circle, ClipsToTheScreen) {
  Buffer zero;
  Circle(200, 150, 0, 5, zero.p);
  EXPECT_EQ(zero.drawn(), (Pixels{{200, 150}}));
  // Three circles lie wholly outside. The last surrounds the screen, reaching 400 across and 333
  // down, so its outline misses every pixel.
  for (auto [cx, cy, r] :
       {std::tuple{-100, -100, 20}, {500, 100, 50}, {160, -40, 30}, {160, 100, 400}}) {
    Buffer off;
    Circle(static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(r), 5, off.p);
    EXPECT_TRUE(off.drawn().empty()) << cx << "," << cy << " r " << r;
  }
  // At the corner only the quarter on the screen, with what truncates to column or row 0.
  Buffer corner;
  Circle(0, 0, 10, 5, corner.p);
  const Pixels d = corner.drawn();
  EXPECT_EQ(d, reference_circle(0, 0, 10));
  EXPECT_TRUE(std::count(d.begin(), d.end(), std::make_pair(10, 0)));
  EXPECT_TRUE(std::count(d.begin(), d.end(), std::make_pair(0, 8)));
  for (const auto &[x, y] : d) EXPECT_TRUE(x <= 10 && y <= 8) << x << "," << y;
}

TEST(Circle, EqualsItsDefinitionForManyCentresAndRadii) {
  // Wholly on the screen up to a radius, then cut by one edge or more; centres on each edge
  // and just outside it; far off.
  const int centres[][2] = {{-60, 250}, {-1, -1},  {0, 0},     {37, 151},  {160, 100}, {319, 199},
                            {320, 0},   {390, 90}, {160, 0},   {160, -1},  {160, 199}, {160, 200},
                            {0, 100},   {-1, 100}, {319, 100}, {320, 100}, {-3000, 50}};
  Buffer ours, want;
  for (const auto &[cx, cy] : centres)
    for (int r = 0; r <= 400; ++r) {
      // The two pages serve all 17 x 401 circles, so each round must clear them first.
      std::memset(ours.p, 0, 64000);
      std::memset(want.p, 0, 64000);
      Circle(static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(r), 1,
             ours.p);
      for (const auto &[x, y] : reference_circle(cx, cy, r))
        PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, want.p);
      ASSERT_EQ(std::memcmp(ours.p, want.p, 64000), 0) << cx << "," << cy << " r " << r;
    }
  // Huge circles whose arcs cross the screen: the largest magnitudes the coordinates reach.
  for (const auto &[cx, cy, r0] : {std::tuple{-30000, 100, 30050},
                                   {32000, 60, 31800},
                                   {160, 27300, 32700},
                                   {100, -27200, 32767}})
    for (int r = r0; r < r0 + 20 && r <= 32767; ++r) {
      std::memset(ours.p, 0, 64000);
      std::memset(want.p, 0, 64000);
      Circle(static_cast<int16_t>(cx), static_cast<int16_t>(cy), static_cast<int16_t>(r), 1,
             ours.p);
      const Pixels arc = reference_circle(cx, cy, r);
      // At these radii, neighbouring points lie more than 100 pixels apart and few fall on the
      // screen. Without this check, two blank pages would compare equal and prove nothing. The
      // first case does reach it: -30000 + 30050 puts the point at angle 0 in column 50.
      ASSERT_FALSE(arc.empty()) << cx << "," << cy << " r " << r;
      for (const auto &[x, y] : arc)
        PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, want.p);
      ASSERT_EQ(std::memcmp(ours.p, want.p, 64000), 0) << cx << "," << cy << " r " << r;
    }
}

}  // namespace
