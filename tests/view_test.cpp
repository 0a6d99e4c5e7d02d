#include "host/desktop/view.h"

#include <gtest/gtest.h>

namespace {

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

TEST(View, PrescaleReachesTheDestination) {
  EXPECT_EQ(host::prescale_factor(320, 960), 3);
  EXPECT_EQ(host::prescale_factor(200, 720), 4);
  EXPECT_EQ(host::prescale_factor(320, 200), 1);
}

TEST(View, WindowRowsMapThroughPixelCentres) {
  // 720 rows show 200: blocks of 4, 3, 4, 3, 4 rows.
  struct Case {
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
