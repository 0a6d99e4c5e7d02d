// The emulated devices: DAC, mode set, retrace clock, keyboard controller and interrupt
// controller, the system's keyboard handler and the console.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "tests/vectors.h"

namespace {

// The machine is one shared object, so a test that drives it directly resets it first to drop what
// earlier tests left.
pc::Machine &fresh() {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  return m;
}

// Goes through the BIOS video interrupt as a program would: AH stays 0, set mode, and AL holds the
// mode.
void set_mode(std::uint8_t mode) {
  pc_regs r{};
  r.h.al = mode;
  pc_int(0x10, &r);
}

// The three components get different values, so a swapped order would show. For 200 the writes are
// 200, 55 and 157, and they read back as 8, 55 and 29.
TEST(Dac, EveryLevelRoundTripsAndOnlySixBitsAreKept) {
  fresh();
  for (int v = 0; v < 256; ++v) {
    outportb(0x3C8, static_cast<unsigned char>(v));
    outportb(0x3C9, static_cast<unsigned char>(v));
    outportb(0x3C9, static_cast<unsigned char>(255 - v));
    outportb(0x3C9, static_cast<unsigned char>(v ^ 0x55));
  }
  // Reading starts from its own index port, 3C7h, where writing uses 3C8h.
  for (int v = 0; v < 256; ++v) {
    outportb(0x3C7, static_cast<unsigned char>(v));
    EXPECT_EQ(inportb(0x3C9), v & 0x3F);
    EXPECT_EQ(inportb(0x3C9), (255 - v) & 0x3F);
    EXPECT_EQ(inportb(0x3C9), (v ^ 0x55) & 0x3F);
  }
}

TEST(Dac, IndexStepsOnAfterBlueAndRestartsOnIndexWrite) {
  fresh();
  outportb(0x3C8, 10);
  // Six writes after one index fill two entries: 1, 2, 3 go to entry 10 and 4, 5, 6 to entry 11.
  for (int i = 0; i < 6; ++i) outportb(0x3C9, static_cast<unsigned char>(i + 1));
  outportb(0x3C8, 12);
  outportb(0x3C9, 40);  // red of 12, then the index restarts the sequence
  outportb(0x3C8, 12);
  for (int i = 0; i < 3; ++i) outportb(0x3C9, 50);
  const auto &dac = pc::Machine::get().vga.dac();
  EXPECT_EQ(dac[10], (std::array<std::uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(dac[11], (std::array<std::uint8_t, 3>{4, 5, 6}));
  EXPECT_EQ(dac[12], (std::array<std::uint8_t, 3>{50, 50, 50}));
}

TEST(VideoMode, Mode13hClearsMemoryAndLoadsTheDefaultPalette) {
  pc::Machine &m = fresh();
  // Memory and colour 15 are spoiled first, so that the mode set has something to undo.
  pc_segment_a000[1234] = 9;
  outportb(0x3C8, 15);
  for (int i = 0; i < 3; ++i) outportb(0x3C9, 1);
  set_mode(0x13);
  EXPECT_TRUE(m.vga.graphics());
  EXPECT_EQ(pc_segment_a000[1234], 0);
  EXPECT_EQ(m.vga.dac()[0], (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(m.vga.dac()[15], (std::array<std::uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(m.vga.dac()[4], (std::array<std::uint8_t, 3>{42, 0, 0}));  // CGA red
  set_mode(3);
  EXPECT_FALSE(m.vga.graphics());
  // A blank text cell is a space (20h) with attribute 07h, light grey on black.
  EXPECT_EQ(m.bios_video.text[0], 0x0720);
}

TEST(Ports, UnknownPortReadsFFAndIgnoresWrites) {
  fresh();
  outportb(0x2F8, 0x12);
  EXPECT_EQ(inportb(0x2F8), 0xFF);
}

// Retrace edges on the virtual clock: bit 3 turns on and off once per frame, for two scan lines.
std::vector<std::pair<pc::Nanos, int>> g_edges;

TEST(Retrace, EdgesFollowTheFrameClock) {
  g_edges.clear();
  // The program is a lambda without captures, so it hands its edges over in a global.
  auto r = host::run_headless([] {
    pc::Host &h = pc::Machine::get().host();
    int last = 0;
    while (g_edges.size() < 8) {
      int bit = inportb(0x3DA) & 8;
      if (bit != last) g_edges.push_back({h.now(), bit});
      last = bit;
    }
    return 0;
  });
  // Must hold before the loop below, which indexes eight edges without checking the size.
  ASSERT_EQ(r.status, 0);
  for (int i = 0; i < 4; ++i) {
    // Frame i has its retrace at its end: the bit rises kRetraceNs before the frame boundary and
    // falls on the boundary itself. The times are compared exactly, which the virtual clock
    // allows.
    EXPECT_EQ(g_edges[2 * i].first, (i + 1) * pc::kFrameNs - pc::kRetraceNs);
    EXPECT_EQ(g_edges[2 * i].second, 8);
    EXPECT_EQ(g_edges[2 * i + 1].first, (i + 1) * pc::kFrameNs);
    EXPECT_EQ(g_edges[2 * i + 1].second, 0);
  }
  EXPECT_NEAR(1e9 / pc::kFrameNs, 70.086, 0.001);
}

// A handler that keeps what it gets and sends the end of interrupt only when told to.
std::vector<std::uint8_t> g_bytes;
bool g_send_eoi = true;
// Reading port 60h takes the byte; without the write of 20h to port 20h, IRQ 1 stays in service
// and holds back the next one.
void recording_isr() {
  g_bytes.push_back(inportb(0x60));
  if (g_send_eoi) outportb(0x20, 0x20);
}

TEST(Keyboard, BytesArriveInOrderOneInterruptEachUntilTheEndOfInterrupt) {
  pc::Machine &m = fresh();
  g_bytes.clear();
  g_send_eoi = false;
  // The system's handler is kept so that it can be put back at the end.
  const pc_isr system = get_vector(9);
  set_vector(9, recording_isr);
  EXPECT_EQ(get_vector(9), &recording_isr);
  for (std::uint8_t b : {0x1E, 0x9E, 0xE0, 0x48}) m.key_byte(b);
  inportb(0x3C9);  // a port access: the first byte comes in
  inportb(0x3C9);
  EXPECT_EQ(g_bytes, std::vector<std::uint8_t>{0x1E}) << "IRQ 1 stays in service until EOI";
  // The end of interrupt lets the rest through at once, one interrupt each.
  g_send_eoi = true;
  // This write ends the interrupt left open by the first byte. From then on the handler sends its
  // own, so each byte makes way for the next.
  outportb(0x20, 0x20);
  EXPECT_EQ(g_bytes, (std::vector<std::uint8_t>{0x1E, 0x9E, 0xE0, 0x48}));
  set_vector(9, system);
}

TEST(Keyboard, TheSystemHandlerFillsTheBufferThatGetchReads) {
  host::HeadlessOptions o;
  // a, shift+b, Up (grey), then Enter
  o.script.keys(2, {0x1E, 0x9E})
      .keys(3, {0x2A, 0x30, 0xB0, 0xAA})
      .keys(4, {0xE0, 0x48, 0xE0, 0xC8})
      .keys(5, {0x1C, 0x9C});
  auto r = host::run_headless(
      [] {
        // Four keys take five reads, because Up gives 0 and then its scan code, 72.
        std::string got;
        for (int i = 0; i < 5; ++i) got += std::to_string(getch()) + " ";
        std::printf("%s", got.c_str());
        return 0;
      },
      o);
  EXPECT_EQ(r.output, "97 66 0 72 13 ");
}

TEST(Keyboard, WaitingForInputThatNeverComesIsAnError) {
  // No keys are scripted, so getch cannot return and the host has to end the run.
  auto r = host::run_headless([] { return getch(); });
  EXPECT_EQ(r.status, -1);
  EXPECT_NE(r.error.find("waits"), std::string::npos) << r.error;
}

TEST(Console, TextLandsOnTheTextScreenAndInTheOutput) {
  auto r = host::run_headless([] {
    clrscr();
    std::printf("ab\tc\n\xAD!");
    gotoxy(5, 3);
    std::printf("x");
    return 0;
  });
  // The text screen outlives the run, since the machine is not reset here before it is read.
  const auto &text = pc::Machine::get().bios_video.text;
  // A cell holds the character in its low byte and the attribute in its high byte. Columns and
  // rows count from 0 here but from 1 in gotoxy, so (5, 3) is ch(4, 2); the tab after "ab" moves
  // on to column 8.
  auto ch = [&](int col, int row) { return text[row * 80 + col] & 0xFF; };
  EXPECT_EQ(r.output, "ab\tc\n\xAD!x");
  EXPECT_EQ(ch(0, 0), 'a');
  EXPECT_EQ(ch(8, 0), 'c');
  EXPECT_EQ(ch(0, 1), 0xAD);
  EXPECT_EQ(ch(4, 2), 'x');
  EXPECT_EQ(text[0] >> 8, 0x07);
}

TEST(Console, ExitEndsTheProgramWithItsStatus) {
  // The return type is spelled out because the body has no return statement: pc_exit does not come
  // back.
  auto r = host::run_headless([]() -> int {
    std::printf("bye");
    pc_exit(5);
  });
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.output, "bye");
}

TEST(Console, ScrollsAtTheBottom) {
  host::run_headless([] {
    // With 25 rows, the first 24 line ends bring the cursor to the last row and the other 6
    // scroll, so row 0 shows "6" and row 24 is empty.
    for (int i = 0; i < 30; ++i) std::printf("%d\n", i);
    return 0;
  });
  const auto &text = pc::Machine::get().bios_video.text;
  EXPECT_EQ(text[0] & 0xFF, '6');        // lines 0..5 scrolled away
  EXPECT_EQ(text[23 * 80] & 0xFF, '2');  // "29" on the last line but one
  EXPECT_EQ(pc::Machine::get().bios_video.cursor_row(), 24);
}

TEST(Frames, HeadlessCaptureGoesThroughTheDac) {
  pc::Machine &m = fresh();
  set_mode(0x13);
  pc_segment_a000[0] = 15;
  pc_segment_a000[63999] = 4;
  pc::Frame f = host::capture_frame(m, 0);
  ASSERT_EQ(f.width, 320);
  // Pixels are ARGB with full alpha, and 6-bit levels are widened to 8 bits: 63 becomes FFh and 42
  // becomes AAh.
  EXPECT_EQ(f.pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(f.pixels[63999], 0xFFAA0000u);
  EXPECT_EQ(f.pixels[1], 0xFF000000u);
}

}  // namespace
