// The keyboard demo on the headless host, driven by scan-code bytes and watched frame by frame.
#include "tecleo/tecleo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/bios_keyboard.h"
#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "teclado/teclado.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Key {
  Bytes make, brk;
};
const Key kEsc{{0x01}, {0x81}}, kOne{{0x02}, {0x82}}, kTwo{{0x03}, {0x83}};
const Key kEnter{{0x1C}, {0x9C}}, kA{{0x1E}, {0x9E}};
const Key kUp{{0x48}, {0xC8}}, kDown{{0x50}, {0xD0}}, kLeft{{0x4B}, {0xCB}};
const Key kRight{{0x4D}, {0xCD}}, kGreyRight{{0xE0, 0x4D}, {0xE0, 0xCD}};
const Key kGreyUp{{0xE0, 0x48}, {0xE0, 0xC8}};

struct Pixel {
  int x, y;
  bool operator<(const Pixel &o) const { return y != o.y ? y < o.y : x < o.x; }
  bool operator==(const Pixel &) const = default;
};
using Picture = std::map<Pixel, int>;  // the pixels that are not colour 0

// The demo starts with a key at frame 1; its first pass draws at frame 2.
constexpr std::int64_t kStart = 1;

struct Demo {
  host::Script script;
  Demo() { tap(kStart, kA); }
  Demo &hold(std::int64_t from, std::int64_t to, const Key &k) {
    script.keys(from, k.make);
    script.keys(to, k.brk);
    return *this;
  }
  Demo &tap(std::int64_t at, const Key &k) { return hold(at, at + 1, k); }

  // Runs it to Esc at frame `end`; keeps the picture of every frame in mode 13h.
  host::HeadlessResult run(std::int64_t end) {
    tap(end, kEsc);
    host::HeadlessOptions o;
    o.script = script;
    o.on_frame = [this](std::int64_t frame, const pc::Machine &m) {
      if (!m.vga.graphics()) return;
      Picture &p = frames[frame];
      for (int i = 0; i < 64000; ++i)
        if (pc_segment_a000[i]) p[{i % 320, i / 320}] = pc_segment_a000[i];
    };
    return host::run_headless(tecleo_main, o);
  }
  // The one pixel of the dot, which must be all there is on the screen.
  Pixel dot(std::int64_t frame) const {
    const Picture &p = frames.at(frame);
    EXPECT_EQ(p.size(), 1u) << "frame " << frame;
    if (p.empty()) return {-1, -1};
    EXPECT_EQ(p.begin()->second, 15) << "frame " << frame;
    return p.begin()->first;
  }

  std::map<std::int64_t, Picture> frames;
};

const char kTexts[] =
    "\n\"Ejemplo del uso del teclado\"\n"
    "\nPara mover el punto o linea utilice los cursores"
    "\n\nSi presiona:\n\n"
    "\t'1': Con linea\n\t'2': Solo un punto\n\tEnter: Borra la pantalla\n\tEsc: Salir"
    "\n\nPresione cualquier tecla para continuar...";

std::string text_row(const pc::Machine &m, int row) {
  std::string s;
  for (int c = 0; c < pc::kTextColumns; ++c)
    s += static_cast<char>(m.bios_video.text[row * pc::kTextColumns + c] & 0xFF);
  return s;
}

TEST(Tecleo, GreetsOnTheTextScreenAndWaitsForAKey) {
  std::string row1, row12;
  host::HeadlessOptions o;
  o.script.keys(20, kA.make).keys(21, kA.brk).keys(40, kEsc.make);
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    if (frame == 19) {
      EXPECT_FALSE(m.vga.graphics()) << "still waiting for the key";
      row1 = text_row(m, 1);
      row12 = text_row(m, 12);
    }
  };
  host::HeadlessResult r = host::run_headless(tecleo_main, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, kTexts) << "every byte that reached standard output";
  EXPECT_EQ(row1.rfind("\"Ejemplo del uso del teclado\"", 0), 0u) << row1;
  EXPECT_EQ(row12.rfind("Presione cualquier tecla para continuar...", 0), 0u) << row12;
}

TEST(Tecleo, FirstFrameIsTheDotAloneAndItStaysWithNoKey) {
  Demo d;
  host::HeadlessResult r = d.run(30);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::int64_t first = d.frames.begin()->first;
  EXPECT_LE(first, kStart + 1);
  // The mode set clears the screen; from the first pass on, the dot at the centre.
  std::int64_t drawn = first;
  while (d.frames.at(drawn).empty()) ++drawn;
  EXPECT_LE(drawn, first + 1);
  for (std::int64_t f = drawn; f < 30; ++f) EXPECT_EQ(d.dot(f), (Pixel{160, 100})) << f;
}

TEST(Tecleo, CursorKeysMoveOnePixelPerFrameAndClampAtTheEdges) {
  struct Case {
    const char *what;
    std::vector<Key> keys;
    std::int64_t frames;  // how long they are held
    Pixel end;
  } cases[] = {
      {"right", {kRight}, 20, {180, 100}},
      {"grey right", {kGreyRight}, 20, {180, 100}},
      {"left", {kLeft}, 20, {140, 100}},
      {"up, grey", {kGreyUp}, 20, {160, 80}},
      {"down", {kDown}, 20, {160, 120}},
      {"diagonal", {kUp, kRight}, 20, {180, 80}},
      {"up with down", {kUp, kDown}, 20, {160, 100}},
      {"left with right", {kLeft, kRight}, 20, {160, 100}},
      {"top-left corner", {kUp, kLeft}, 200, {0, 0}},
      {"bottom-right corner", {kDown, kRight}, 200, {319, 199}},
      {"a key not in the table", {kA}, 20, {160, 100}},
  };
  for (const Case &c : cases) {
    Demo d;
    const std::int64_t from = 10, to = from + c.frames, end = to + 10;
    for (const Key &k : c.keys) d.hold(from, to, k);
    host::HeadlessResult r = d.run(end);
    ASSERT_EQ(r.status, 0) << c.what << r.error;
    // Never more than a pixel per axis per frame, and as many as the frames held until the
    // edge stops it.
    // A key that comes at the start of a frame is seen by that frame's pass.
    Pixel prev = d.dot(from - 1);
    EXPECT_EQ(prev, (Pixel{160, 100})) << c.what;
    int steps = 0;
    for (std::int64_t f = from; f < end; ++f) {
      const Pixel p = d.dot(f);
      EXPECT_LE(std::abs(p.x - prev.x), 1) << c.what << " frame " << f;
      EXPECT_LE(std::abs(p.y - prev.y), 1) << c.what << " frame " << f;
      steps += !(p == prev);
      prev = p;
    }
    EXPECT_EQ(prev, c.end) << c.what;
    const int far = std::max(std::abs(c.end.x - 160), std::abs(c.end.y - 100));
    EXPECT_EQ(steps, far) << c.what;
    if (far == c.frames) {
      EXPECT_EQ(d.dot(to - 1), c.end) << c.what << ": one pixel in every frame held";
    }
  }
}

Picture row(int y, int x0, int x1) {
  Picture p;
  for (int x = x0; x <= x1; ++x) p[{x, y}] = 15;
  return p;
}

TEST(Tecleo, LineModeLeavesATrailAndDotModeErasesWhatItPasses) {
  Demo d;
  d.tap(10, kOne).hold(20, 30, kRight);  // a trail from 160 to 170
  d.tap(40, kTwo).hold(50, 55, kDown);   // dot mode again, moving down from the trail's end
  host::HeadlessResult r = d.run(60);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(d.frames.at(39), row(100, 160, 170));
  EXPECT_EQ(d.frames.at(49), row(100, 160, 170)) << "2 leaves the trail drawn so far";
  // The first move in dot mode erased the dot where it stood, the trail's last pixel.
  Picture want = row(100, 160, 169);
  want[{170, 105}] = 15;
  EXPECT_EQ(d.frames.at(59), want);
}

TEST(Tecleo, OneAndTwoTogetherGiveDotMode) {
  Demo d;
  d.hold(10, 40, kOne).hold(10, 40, kTwo).hold(20, 30, kRight);
  host::HeadlessResult r = d.run(45);
  ASSERT_EQ(r.status, 0) << r.error;
  for (std::int64_t f = 10; f < 45; ++f) d.dot(f);
  EXPECT_EQ(d.dot(44), (Pixel{170, 100}));
}

TEST(Tecleo, EnterHeldInLineModeLeavesOnlyTheDot) {
  Demo d;
  d.tap(10, kOne).hold(20, 30, kRight);  // a trail to start with
  d.hold(40, 60, kEnter).hold(40, 60, kDown);
  d.hold(62, 65, kLeft);  // Enter up, still in line mode: the trail builds again
  host::HeadlessResult r = d.run(70);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(d.frames.at(39).size(), 11u);
  for (std::int64_t f = 41; f <= 60; ++f) d.dot(f);
  EXPECT_EQ(d.dot(60), (Pixel{170, 120}));
  EXPECT_EQ(d.frames.at(69), row(120, 167, 170));
}

// Runs the demo, then checks that the system's keyboard handling is back and saw none of the
// keys of the demo: the next key read is one typed afterwards.
int demo_then_read_a_key() {
  const int status = tecleo_main();
  if (pc::Machine::get().vga.graphics()) return 90;
  if (HayIntTeclado != 0 || pc::Machine::get().vectors[9] != &pc::BiosKeyboard::isr) return 91;
  pc_regs r{};
  r.h.ah = 0x01;
  pc_int(0x16, &r);
  if (r.x.ax != 0) return 92;  // a key of the demo is waiting
  return getch() == 'b' ? status : 93;
}

TEST(Tecleo, EscEndsInTextModeWithTheSystemKeyboardBackAndNothingTyped) {
  Demo d;
  d.hold(10, 14, kA).tap(15, kEnter).hold(16, 20, kRight).tap(21, Key{{0x2C}, {0xAC}});
  d.script.keys(40, {0x30, 0xB0});  // 'b', after the demo
  host::HeadlessOptions o;
  d.tap(30, kEsc);
  o.script = d.script;
  host::HeadlessResult r = host::run_headless(demo_then_read_a_key, o);
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.output, kTexts);
}

}  // namespace
