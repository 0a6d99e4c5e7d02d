// The MOUSE module against a recording stand-in for interrupt 33h, and its six shapes.
#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tests/shape_pictures.h"

namespace {

// Runs the MOUSE functions with a Recorder installed at vector 33h, so no real driver is needed. A
// call travels from the function through the vector into record(), which saves the incoming
// registers as a Call and sends back `answer`; the tests then compare the saved calls or the
// values returned. The last test needs no interrupt: it decodes the shapes' words into text
// pictures.
struct Call {
  std::uint16_t ax, bx, cx, dx;
  const void *data;
  bool operator==(const Call &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Call &c) {
  return os << "AX=" << c.ax << " BX=" << c.bx << " CX=" << c.cx << " DX=" << c.dx;
}

// Hooks interrupt 33h: records every call and answers with the registers in `answer`.
struct Recorder {
  Recorder() {
    pc::Machine::get().reset();
    current = this;
    pc::Machine::get().vectors[0x33] = record;
  }
  // Clears the pointer first, then resets the machine that held the hook.
  ~Recorder() {
    current = nullptr;
    pc::Machine::get().reset();
  }
  // Static because a vector holds a plain function; it finds its object through `current`, so only
  // one Recorder can be live at a time.
  static void record() {
    pc_regs &r = *pc_isr_regs();
    // The registers are saved before the next line overwrites them with the answer.
    current->calls.push_back({r.x.ax, r.x.bx, r.x.cx, r.x.dx, r.ptr.data});
    r.x = current->answer;
  }
  static inline Recorder *current = nullptr;
  std::vector<Call> calls;
  pc_word_regs answer{};
};

// Columns go out doubled and rows unchanged: SetMouseLimit(10, 20, 30, 40) gives 20 and 60 to
// function 7, then 20 and 40 to function 8.
TEST(MouseModule, EachFunctionLoadsTheDriversRegisters) {
  struct Case {
    const char *what;
    std::function<void()> call;
    std::vector<Call> expected;
  } cases[] = {
      {"HayMouse", [] { HayMouse(); }, {{0, 0, 0, 0, nullptr}}},
      {"ShowMouse", [] { ShowMouse(); }, {{1, 0, 0, 0, nullptr}}},
      {"HideMouse", [] { HideMouse(); }, {{2, 0, 0, 0, nullptr}}},
      {"ReadMouse",
       [] {
         int16_t x, y, b;
         ReadMouse(&x, &y, &b);
       },
       {{3, 0, 0, 0, nullptr}}},
      {"SetMouseXY", [] { SetMouseXY(160, 100); }, {{4, 0, 320, 100, nullptr}}},
      {"SetMouseLimit",
       [] { SetMouseLimit(0, 0, 319, 199); },
       {{7, 0, 0, 638, nullptr}, {8, 0, 0, 199, nullptr}}},
      {"SetMouseLimit inner",
       [] { SetMouseLimit(10, 20, 30, 40); },
       {{7, 0, 20, 60, nullptr}, {8, 0, 20, 40, nullptr}}},
      {"SetNewForm", [] { SetNewForm(Mano); }, {{9, 0, 0, 0, Mano}}},
  };
  for (const Case &c : cases) {
    Recorder rec;
    c.call();
    EXPECT_EQ(rec.calls, c.expected) << c.what;
  }
}

TEST(MouseModule, ReadMouseHalvesTheColumnAndKeepsRowAndButtons) {
  struct Case {
    std::uint16_t bx, cx, dx;
    int16_t x, y, b;
  } cases[] = {{0, 639, 199, 319, 199, 0},
               {3, 638, 0, 319, 0, 3},
               {1, 1, 7, 0, 7, 1},
               {2, 320, 100, 160, 100, 2},
               {4, 0, 50, 0, 50, 4}};
  for (const Case &c : cases) {
    Recorder rec;
    rec.answer = {0, c.bx, c.cx, c.dx, 0, 0, 0, 0};
    // No case expects -1, so an output left unwritten shows up.
    int16_t x = -1, y = -1, b = -1;
    ReadMouse(&x, &y, &b);
    EXPECT_EQ(x, c.x) << c.cx;
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(b, c.b);
  }
}

TEST(MouseModule, HayMouseGivesTheLowByteOfAx) {
  Recorder rec;
  rec.answer = {0xFFFF, 2, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(static_cast<signed char>(HayMouse()), -1);
  rec.answer = {};
  EXPECT_EQ(HayMouse(), 0);
}

TEST(MouseShapes, EveryShapeDrawsItsPicture) {
  for (const ShapePicture &s : kShapePictures) {
    for (int row = 0; row < 16; ++row) {
      std::string drawn;
      for (int col = 0; col < 16; ++col) {
        // Bit 15 is the leftmost column; words 0 to 15 hold the screen mask, 16 to 31 the pointer
        // mask.
        const bool screen = s.words[row] >> (15 - col) & 1;
        const bool pointer = s.words[16 + row] >> (15 - col) & 1;
        drawn += screen ? (pointer ? '?' : '.') : (pointer ? 'O' : '#');
      }
      EXPECT_EQ(drawn, s.rows[row]) << s.name << " row " << row;
    }
  }
}

}  // namespace
