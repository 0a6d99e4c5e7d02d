// The emulated mouse driver: reset, the hide counter, ranges, the host's input, the pointer
// composed over the picture and the pacing of repeated polls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/headless/headless.h"
#include "pc/compose.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "tests/shape_pictures.h"

namespace {

pc::Machine &with_mouse(bool present = true) {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  m.mouse.connect(present);
  return m;
}

pc_regs mouse(std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  pc_regs r{};
  r.x.ax = ax;
  r.x.cx = cx;
  r.x.dx = dx;
  pc_int(0x33, &r);
  return r;
}

std::pair<int, int> position() {
  const pc_regs r = mouse(3);
  return {static_cast<std::int16_t>(r.x.cx), static_cast<std::int16_t>(r.x.dx)};
}

TEST(MouseDriver, ResetAnswersWhetherADeviceIsThere) {
  with_mouse(false);
  EXPECT_EQ(mouse(0).x.ax, 0);
  pc::Machine &m = with_mouse();
  mouse(1);
  mouse(7, 100, 200);
  mouse(4, 150, 20);
  const pc_regs r = mouse(0);
  EXPECT_EQ(r.x.ax, 0xFFFF);
  EXPECT_EQ(r.x.bx, 3);
  EXPECT_FALSE(m.mouse.pointer().shown);
  EXPECT_EQ(position(), (std::pair{320, 100}));
  mouse(4, 0xFFFB, 1000);  // (-5, 1000): the full range again
  EXPECT_EQ(position(), (std::pair{0, 199}));
  mouse(4, 2000, 0);
  EXPECT_EQ(position(), (std::pair{639, 0}));
}

TEST(MouseDriver, HideCounter) {
  struct Case {
    const char *calls;  // 's' show, 'h' hide, after a reset
    bool shown;
  } cases[] = {{"", false},   {"s", true},    {"ss", true},    {"ssh", false}, {"hs", false},
               {"hss", true}, {"shh", false}, {"shhss", true}, {"sh0s", true}, {"shh0s", true}};
  for (const Case &c : cases) {
    pc::Machine &m = with_mouse();
    mouse(0);
    for (const char *p = c.calls; *p; ++p) mouse(*p == 's' ? 1 : *p == 'h' ? 2 : 0);
    EXPECT_EQ(m.mouse.pointer().shown, c.shown) << c.calls;
  }
}

TEST(MouseDriver, RangesConfineEveryPosition) {
  pc::Machine &m = with_mouse();
  mouse(0);
  mouse(7, 300, 100);  // either order
  mouse(8, 50, 150);
  EXPECT_EQ(position(), (std::pair{300, 100})) << "the centre is already inside";
  mouse(4, 20, 190);
  EXPECT_EQ(position(), (std::pair{100, 150}));
  m.mouse.host_move(639, 0);
  EXPECT_EQ(position(), (std::pair{300, 50}));
  m.mouse.host_move(200, 120);
  EXPECT_EQ(position(), (std::pair{200, 120}));
  mouse(7, 250, 260);  // a range that leaves the pointer outside pulls it in
  EXPECT_EQ(position(), (std::pair{250, 120}));
}

TEST(MouseDriver, ReadsTheHostsButtonsAndPosition) {
  pc::Machine &m = with_mouse();
  mouse(0);
  for (std::uint16_t b : {1, 2, 3, 4, 0}) {
    m.mouse.host_buttons(b);
    m.mouse.host_move(2 * b + 1, b);
    const pc_regs r = mouse(3);
    EXPECT_EQ(r.x.bx, b);
    EXPECT_EQ(r.x.cx, 2 * b + 1);
    EXPECT_EQ(r.x.dx, b);
  }
}

// A frame with a distinct colour at every pixel, under a pointer shown at column x, row y.
struct PointerFrame {
  PointerFrame(const std::uint16_t *shape, int x, int y, int hot_x = 0, int hot_y = 0) {
    pc::Machine &m = with_mouse();
    pc_regs r{};
    r.h.al = 0x13;
    pc_int(0x10, &r);
    for (int i = 0; i < 64000; ++i) pc_segment_a000[i] = static_cast<std::uint8_t>(i % 251);
    std::memcpy(vram, pc_segment_a000, sizeof vram);
    mouse(0);
    r = pc_regs{};
    r.x.ax = 9;
    r.x.bx = static_cast<std::uint16_t>(hot_x);
    r.x.cx = static_cast<std::uint16_t>(hot_y);
    r.ptr.data = shape;
    pc_int(0x33, &r);
    mouse(4, static_cast<std::uint16_t>(2 * x), static_cast<std::uint16_t>(y));
    mouse(1);
    frame = host::capture_frame(m, 0);
    dac = m.vga.dac();
  }
  std::uint32_t at(int x, int y) const { return frame.pixels[y * 320 + x]; }
  std::uint32_t colour(int x, int y, char c = '.') const {
    return pointer_pixel(dac, c, vram[y * 320 + x]);
  }
  pc::Frame frame;
  std::uint8_t vram[64000];
  pc::Palette dac;
};

// Every pixel of the frame: the picture's 'O' white, '#' black, '.' and the rest the screen.
void expect_pointer(const PointerFrame &f, const ShapePicture &s, int left, int top) {
  int drawn = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int row = y - top, col = x - left;
      const char c = row >= 0 && row < 16 && col >= 0 && col < 16 ? s.rows[row][col] : '.';
      if (c != '.') ++drawn;
      ASSERT_EQ(f.at(x, y), f.colour(x, y, c)) << s.name << " at " << x << "," << y;
    }
  EXPECT_GT(drawn, 0);
}

TEST(MouseDriver, PointerIsComposedOverThePictureAtItsHotSpot) {
  PointerFrame f(Mano, 100, 50);
  expect_pointer(f, kManoPicture, 100, 50);
  EXPECT_EQ(std::memcmp(f.vram, pc_segment_a000, 64000), 0) << "video memory untouched";
  PointerFrame hot(Mano, 100, 50, 3, 2);
  expect_pointer(hot, kManoPicture, 97, 48);
}

TEST(MouseDriver, PointerIsCutAtTheScreensEdges) {
  PointerFrame corner(Mano, 310, 193);
  expect_pointer(corner, kManoPicture, 310, 193);
  PointerFrame before(Mano, 0, 0, 8, 8);
  expect_pointer(before, kManoPicture, -8, -8);
}

TEST(MouseDriver, PointerBitsOverScreenBitsInvertTheLowNibble) {
  std::uint16_t shape[32];
  for (int i = 0; i < 16; ++i) shape[i] = 0xFFFF, shape[16 + i] = 0x8000;
  PointerFrame f(shape, 40, 60);
  for (int row = 0; row < 16; ++row) {
    const std::uint8_t screen = f.vram[(60 + row) * 320 + 40];
    EXPECT_EQ(f.at(40, 60 + row), pointer_pixel(f.dac, '.', screen ^ 0x0F));
    EXPECT_EQ(f.at(41, 60 + row), f.colour(41, 60 + row));
  }
}

// Frames in which a poll returned, and what it answered.
std::vector<std::pair<std::int64_t, std::uint16_t>> g_polls;

// Two polls in a row answer at once; a third one that can only repeat the answer waits for
// the next frame, or for new input.
TEST(MouseDriver, RepeatedPollWaitsForTheNextFrameOrNewInput) {
  g_polls.clear();
  host::HeadlessOptions o;
  o.script.mouse(3, 400, 100, 0);  // the device starts in the middle, at 320
  auto r = host::run_headless(
      [] {
        pc::Machine &m = pc::Machine::get();
        mouse(0);
        while (g_polls.size() < 8) {
          const std::uint16_t x = mouse(3).x.cx;
          g_polls.push_back({pc::frame_of(m.host().now()), x});
        }
        return 0;
      },
      o);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::pair<std::int64_t, std::uint16_t>> want = {
      {0, 320}, {0, 320}, {1, 320}, {1, 320}, {2, 320}, {2, 320}, {3, 400}, {3, 400}};
  EXPECT_EQ(g_polls, want);
}

}  // namespace
