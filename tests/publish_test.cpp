// When the display hands a frame over: as soon as the program waits with its frame drawn (for
// the retrace, or for input), else at the start of the retrace; once per frame, numbered by the
// retrace it belongs to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/headless/headless.h"
#include "mouse/mouse.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "vga/vga.h"

namespace {

struct Published {
  std::int64_t frame;
  pc::Nanos at;
  std::uint8_t pixel;  // the one the program counts its passes in
};

std::vector<Published> g_published;
constexpr int kPasses = 8;

// Each pass draws its number, then waits as the program named by the case does.
int waits_on_3dah() {
  SetMode(0x13);
  for (int i = 1; i <= kPasses; ++i) {
    PutPixel(0, 0, static_cast<unsigned char>(i), DIR_VGA);
    WaitRetrace();
  }
  return 0;
}

int waits_for_keys() {
  SetMode(0x13);
  for (int i = 1; i <= kPasses; ++i) {
    PutPixel(0, 0, static_cast<unsigned char>(i), DIR_VGA);
    getch();
  }
  return 0;
}

int waits_for_the_mouse() {
  SetMode(0x13);
  int16_t x, y, b;
  ReadMouse(&x, &y, &b);
  for (int i = 1; i <= kPasses; ++i) {
    PutPixel(0, 0, static_cast<unsigned char>(i), DIR_VGA);
    for (const int16_t seen = x; x == seen;) ReadMouse(&x, &y, &b);
  }
  return 0;
}

// A sleep says nothing of the frame: a program may draw across one.
int sleeps_between_passes() {
  SetMode(0x13);
  for (int i = 1; i <= kPasses; ++i) {
    PutPixel(0, 0, static_cast<unsigned char>(i), DIR_VGA);
    usleep(20'000);  // longer than a frame: every pass is shown
  }
  return 0;
}

struct Case {
  const char *name;
  int (*program)();
  bool early;  // published when it waits, before the retrace
};

TEST(Publish, AFrameDrawnGoesOutWhenTheProgramWaitsElseAtTheRetrace) {
  const Case cases[] = {
      {"3DAh", waits_on_3dah, true},
      {"int 16h", waits_for_keys, true},
      {"int 33h", waits_for_the_mouse, true},
      {"sleep", sleeps_between_passes, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    g_published.clear();
    host::HeadlessOptions o;
    for (int i = 1; i <= kPasses; ++i) {
      o.script.keys(3 * i, {0x1E, 0x9E});
      o.script.mouse(3 * i, 10 * i, 0, 0);
    }
    o.on_frame = [](std::int64_t frame, const pc::Machine &) {
      g_published.push_back({frame, pc::Machine::get().host().now(), pc_segment_a000[0]});
    };
    const host::HeadlessResult r = host::run_headless(c.program, std::move(o));
    ASSERT_EQ(r.status, 0) << r.error;
    // Once per frame, in order, never after its retrace began.
    for (std::size_t k = 1; k < g_published.size(); ++k)
      ASSERT_EQ(g_published[k].frame, g_published[k - 1].frame + 1) << "publication " << k;
    // Every pass shown, in the first frame that holds it; published before the retrace exactly
    // when the program waited with it drawn.
    std::vector<bool> shown(kPasses + 1, false);
    for (const Published &p : g_published) {
      const pc::Nanos retrace = pc::retrace_start(p.frame);
      EXPECT_LE(p.at, retrace) << "frame " << p.frame;
      if (p.pixel == 0 || shown[p.pixel]) continue;
      shown[p.pixel] = true;
      if (c.early)
        EXPECT_LT(p.at, retrace) << "pass " << int{p.pixel} << " in frame " << p.frame;
      else
        EXPECT_EQ(p.at, retrace) << "pass " << int{p.pixel} << " in frame " << p.frame;
    }
    for (int i = 1; i <= kPasses; ++i) EXPECT_TRUE(shown[i]) << "pass " << i;
  }
}

// While the program waits, only its interrupt handlers and the cursor's blink change what is
// shown: each retrace still publishes the screen as it is then.
volatile int g_ticks = 0;
pc_isr g_old_1c = nullptr;
void tick_draws() {
  g_ticks = g_ticks + 1;
  pc_segment_a000[0] = static_cast<std::uint8_t>(g_ticks);
  g_old_1c();
}

int handler_draws_while_sleeping() {
  SetMode(0x13);
  pc::Machine &m = pc::Machine::get();
  g_ticks = 0;
  g_old_1c = m.vectors[0x1C];
  m.vectors[0x1C] = tick_draws;
  usleep(600'000);  // about ten ticks in one wait
  m.vectors[0x1C] = g_old_1c;
  return 0;
}

int text_screen_sleeps() {
  usleep(1'000'000);  // the cursor's blink twice over
  return 0;
}

TEST(Publish, EachRetraceShowsWhatChangedWhileTheProgramWaits) {
  struct Case {
    const char *name;
    int (*program)();
  };
  for (const Case c :
       {Case{"handler", handler_draws_while_sleeping}, Case{"cursor", text_screen_sleeps}}) {
    SCOPED_TRACE(c.name);
    int frames = 0, pixels_seen = 0, cursor_phases[2] = {0, 0};
    host::HeadlessOptions o;
    o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
      pc::ScreenState s;
      std::int64_t shown_frame;
      std::uint64_t seen = 0;  // the newest publication, changed or not
      ASSERT_TRUE(m.display.take(s, shown_frame, seen));
      ++frames;
      if (s.mode == 0x13) {
        EXPECT_EQ(s.vram[0], pc_segment_a000[0]) << "frame " << frame;
        pixels_seen = std::max(pixels_seen, int{s.vram[0]});
      } else {
        EXPECT_EQ(s.cursor_on, pc::cursor_phase_on(frame)) << "frame " << frame;
        ++cursor_phases[s.cursor_on];
      }
    };
    const host::HeadlessResult r = host::run_headless(c.program, std::move(o));
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_GT(frames, 30);
    if (c.program == handler_draws_while_sleeping)
      EXPECT_GE(pixels_seen, 8) << "ticks drawn";
    else
      EXPECT_TRUE(cursor_phases[0] > 0 && cursor_phases[1] > 0) << "the cursor's blink";
  }
}

}  // namespace
