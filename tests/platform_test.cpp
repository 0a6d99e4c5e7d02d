// Small programs of the kind users write, each leaning on one thing the PC must carry: interrupts
// between any two statements, the timer, hooked vectors, the interrupt controller's mask, polls
// that tell work from spinning, text colours through the DAC, the keyboard's buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/bios_video.h"
#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/poll_pacer.h"
#include "pc/ports.h"
#include "teclado/teclado.h"
#include "tests/vectors.h"
#include "vga/vga.h"

#if defined(__SANITIZE_THREAD__)
#define VGAKIT_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VGAKIT_TSAN 1
#endif
#endif

namespace {

void set_timer_divisor(std::uint16_t divisor) {
  outportb(0x43, 0x36);  // channel 0, low then high byte, mode 3
  outportb(0x40, static_cast<unsigned char>(divisor));
  outportb(0x40, static_cast<unsigned char>(divisor >> 8));
}

// Frames on the virtual clock while the program waits on the retrace.
void wait_frames(int n) {
  for (int i = 0; i < n; ++i) WaitRetrace();
}

volatile int g_ticks;
pc_isr g_old_1c, g_old_10;
int g_mode_sets;
std::vector<int> g_seen;  // what each program reports

void count_tick() {
  g_ticks = g_ticks + 1;
  g_old_1c();
}

int spin_until_escape() {
  InstalaTeclado();
  while (!tecla[1]) {
  }
  DesinstalaTeclado();
  return 0;
}

int ticks_at_18_then_1000_hz() {
  g_ticks = 0;
  g_old_1c = get_vector(0x1C);
  set_vector(0x1C, count_tick);
  wait_frames(100);
  g_seen.push_back(int{g_ticks});
  set_timer_divisor(1193);  // 1000.15 Hz
  g_ticks = 0;
  wait_frames(100);
  g_seen.push_back(int{g_ticks});
  pc_regs r{};
  pc_int(0x1A, &r);  // the BIOS tick count kept by the system's handler, chained to
  g_seen.push_back(r.x.cx << 16 | r.x.dx);
  set_vector(0x1C, g_old_1c);
  return 0;
}

// The counter latched one frame after the count was loaded: 14 268 186 ns are 17024 clocks of
// 1 193 182 Hz, 322 into the fifteenth period of 1193, which has 871 left.
int timer_latch() {
  WaitRetrace();
  set_timer_divisor(1193);
  WaitRetrace();
  outportb(0x43, 0x00);  // latch channel 0
  const int low = inportb(0x40);
  g_seen.push_back(low | inportb(0x40) << 8);
  return 0;
}

void count_mode_sets() {
  if (pc_isr_regs()->h.ah == 0x00) ++g_mode_sets;
  g_old_10();
}

int hooked_video_service() {
  g_mode_sets = 0;
  g_old_10 = get_vector(0x10);
  set_vector(0x10, count_mode_sets);
  SetMode(0x13);
  pc_regs r{};
  r.h.ah = 0x0F;
  pc_int(0x10, &r);
  g_seen.push_back(r.h.al);  // the chained service still answers
  SetMode(3);
  set_vector(0x10, g_old_10);
  return g_mode_sets;
}

int masked_keyboard() {
  InstalaTeclado();
  outportb(0x21, inportb(0x21) | 0x02);
  wait_frames(5);  // the key comes at frame 2, held back
  g_seen.push_back(tecla[0x1E]);
  outportb(0x21, inportb(0x21) & ~0x02);
  g_seen.push_back(tecla[0x1E]);
  DesinstalaTeclado();
  return 0;
}

// Work of its own between the polls, then the retrace: thousands of passes in the frame.
int work_loop_passes() {
  WaitRetrace();
  int passes = 0;
  volatile unsigned sink = 0;
  do {
    for (int i = 0; i < 100; ++i) sink = sink * 31 + i;
    ++passes;
  } while (!(inportb(0x3DA) & 8));
  g_seen.push_back(passes >= 1000);
  return 0;
}

int fade_text_to_black() {
  clrscr();
  std::printf("visible");
  WaitRetrace();
  DelPal(0);
  signed char pal[768];
  GetPal(pal);
  g_seen.push_back(pal[7 * 3]);  // light grey, the colour of the text
  WaitRetrace();
  return 0;
}

int burst_of_keys() {
  pc_disable();
  wait_frames(3);  // 40 bytes arrive at frame 1 while interrupts are held
  pc_enable();
  int keys = 0;
  for (pc_regs r{}; r.h.ah = 0x01, pc_int(0x16, &r), r.x.ax != 0; ++keys) {
    r.h.ah = 0x00;
    pc_int(0x16, &r);
  }
  return keys;
}

int streams_in_order() {
  std::printf("a");
  std::cout << "b";
  std::printf("c");
  std::cout << "d" << std::flush;
  return 0;
}

TEST(Platform, ProgramsThatLeanOnTheMachine) {
  std::vector<std::uint8_t> forty;
  for (int i = 0; i < 20; ++i) forty.insert(forty.end(), {0x1E, 0x9E});
  struct Case {
    const char *what;
    int (*program)();
    host::Script script;
    int status;
    std::vector<int> seen;
  } cases[] = {
      {"a spin on a flag that the keyboard handler sets ends",
       spin_until_escape,
       host::Script().keys(3, {0x01}).keys(4, {0x81}),
       0,
       {}},
      // 100 frames are 1.4268 s: 25.98 periods of 18.2065 Hz, 1427.03 of 1000.15 Hz.
      {"a 1Ch handler counts the ticks, at power-on and reprogrammed",
       ticks_at_18_then_1000_hz,
       {},
       0,
       {25, 1427, 1452}},
      {"the timer's counter reads back through a latch", timer_latch, {}, 0, {871}},
      {"a hooked 10h sees every mode set and chains", hooked_video_service, {}, 2, {0x13}},
      {"the mask holds the key back until it is cleared",
       masked_keyboard,
       host::Script().keys(2, {0x1E}),
       0,
       {0, 1}},
      {"a poll between pieces of work does not wait", work_loop_passes, {}, 0, {1}},
      {"DelPal(0) blackens the text screen", fade_text_to_black, {}, 0, {0}},
      {"a burst beyond the keyboard's buffer is dropped",
       burst_of_keys,
       host::Script().keys(1, forty),
       8,
       {}},
  };
  for (Case &c : cases) {
#if VGAKIT_TSAN
    // ThreadSanitizer takes signals only at its own interception points, which a bare spin has
    // none of.
    if (c.program == spin_until_escape) continue;
#endif
    g_seen.clear();
    host::HeadlessOptions o;
    o.script = c.script;
    const host::HeadlessResult r = host::run_headless(c.program, o);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.error;
    EXPECT_EQ(g_seen, c.seen) << c.what;
  }
}

// The watchdog moves the virtual clock of a program that never touches the PC, so the run
// still ends, out of the signal handler, as any stalled run does. Not under ThreadSanitizer,
// which takes signals only at its own interception points.
#if !VGAKIT_TSAN
int spin_forever() {
  volatile bool forever = true;  // a loop with no side effect at all may be assumed to end
  while (forever) {
  }
  return 0;
}

TEST(Platform, ASpinThatNothingEndsStalls) {
  host::HeadlessOptions o;
  o.stall_frames = 3;
  const host::HeadlessResult r = host::run_headless(spin_forever, o);
  EXPECT_EQ(r.status, -1);
  EXPECT_NE(r.error.find("still waits"), std::string::npos) << r.error;
  // The thread takes signals again afterwards.
  g_seen.clear();
  EXPECT_EQ(host::run_headless(spin_until_escape, {host::Script().keys(1, {0x01}), {}, 700}).status,
            0);
}
#endif

TEST(Platform, TextScreenColoursComeFromTheDac) {
  pc::Frame before, after;
  host::HeadlessOptions o;
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    if (frame == 0) before = host::capture_frame(m, frame);
    after = host::capture_frame(m, frame);
  };
  ASSERT_EQ(host::run_headless(fade_text_to_black, o).status, 0);
  // The glyph of 'v' at the top left: some of its pixels are lit before the fade, none after.
  auto lit = [](const pc::Frame &f) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) n += f.pixels[y * f.width + x] != 0xFF000000u;
    return n;
  };
  EXPECT_EQ(lit(after), 0);
  EXPECT_GT(lit(before), 10);
}

TEST(Platform, CoutAndPrintfShareTheConsoleInOrder) {
  const host::HeadlessResult r = host::run_headless(streams_in_order);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "abcd");
  const auto &text = pc::Machine::get().bios_video.text;
  EXPECT_EQ(std::string({char(text[0]), char(text[1]), char(text[2]), char(text[3])}), "abcd");
}

}  // namespace

namespace {

// The rule that tells a spin from work between polls, as a real clock sees it.
TEST(PollPacer, WaitsOnlyAfterRepeatsWithNoWorkBetween) {
  struct Poll {
    long answer;
    pc::Nanos own;
    bool waits;
  };
  const std::vector<Poll> polls = {
      {1, 0, false}, {1, 0, false},      {1, 0, true},  // the third tight repeat waits
      {1, 0, false}, {1, 50'000, false},                // work in between starts afresh
      {1, 0, false}, {2, 0, false},                     // so does a new answer
      {2, 0, false}, {2, 0, true},
  };
  pc::PollPacer pacer(2);
  for (std::size_t i = 0; i < polls.size(); ++i)
    EXPECT_EQ(pacer.spinning(polls[i].answer, polls[i].own), polls[i].waits) << "poll " << i;
}

}  // namespace
