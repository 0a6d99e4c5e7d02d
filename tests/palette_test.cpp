// The DAC one entry and all entries at a time, the fades on the virtual clock, and the rotation
// of a range in memory.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "host/headless/headless.h"
#include "pc/machine.h"
#include "vga/vga.h"

namespace {

// Checks the palette code through the emulated DAC and its port counters. The direct tests work on
// a freshly reset machine, while the fades run as a program under the headless host: run_fade()
// passes its input through globals, fade_program() measures the fade, and a frame callback samples
// the DAC for expect_fade() to compare with a formula. RotatePal is tested on plain arrays,
// without any ports.
pc::Machine &fresh() {
  pc::Machine &m = pc::Machine::get();
  m.reset();
  return m;
}

TEST(Palette, SetColorAndGetColorReachOneEntry) {
  pc::Machine &m = fresh();
  SetColor(200, 1, 2, 63);
  EXPECT_EQ(m.vga.dac()[200], (std::array<std::uint8_t, 3>{1, 2, 63}));
  signed char r, g, b;
  GetColor(200, &r, &g, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 63);
  // One index write serves three data bytes: SetColor uses 3C8h and GetColor 3C7h, while both move
  // their levels through 3C9h.
  EXPECT_EQ(m.port_writes[0x3C8], 1u);
  EXPECT_EQ(m.port_writes[0x3C9], 3u);
  EXPECT_EQ(m.port_writes[0x3C7], 1u);
  EXPECT_EQ(m.port_reads[0x3C9], 3u);
}

TEST(Palette, SetPalThenGetPalGivesBackEveryLevel) {
  pc::Machine &m = fresh();
  t_paleta in, out;
  // The levels stay within 0..63, the six bits the DAC keeps, so the round trip can be exact;
  // entry 4 gets 60, 1 and 6.
  for (int i = 0; i < 768; ++i) in[i] = static_cast<signed char>((i * 5) % 64);
  SetPal(in);
  GetPal(out);
  EXPECT_EQ(std::memcmp(in, out, 768), 0);
  // The index is written afresh for every entry, in both directions.
  EXPECT_EQ(m.port_writes[0x3C8], 256u);
  EXPECT_EQ(m.port_writes[0x3C9], 768u);
  EXPECT_EQ(m.port_writes[0x3C7], 256u);
  EXPECT_EQ(m.port_reads[0x3C9], 768u);
}

TEST(Palette, DelPalMakesEveryEntryOneGrey) {
  for (unsigned char level : {0, 40}) {
    fresh();
    DelPal(level);
    t_paleta out;
    GetPal(out);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(out[i], level) << "byte " << i;
  }
}

// ---- Fades, paced by the emulated display --------------------------------------------------

struct FadeRun {
  std::vector<pc::Palette> shown;  // the DAC at frame k's retrace, k = 0..
  // Running total of writes to 3C8h at each frame, including the 256 that load the starting
  // palette.
  std::vector<std::uint32_t> index_writes;
  pc::Palette end{};
  std::uint64_t retraces = 0;
  // Counted from just before the fade to its return, so loading the start palette is left out.
  std::uint32_t index_writes_during = 0, data_writes_during = 0, read_index_writes = 0;
  pc::Nanos duration = 0;
};

// The headless host takes a plain function without arguments, so the fade's input and results pass
// through these globals. Runs must therefore follow one another, never overlap.
FadeRun g_run;
pc::Palette g_start;  // the DAC before the fade
t_paleta g_target;    // FadeIn's palette
std::function<void()> g_fade;

int fade_program() {
  pc::Machine &m = pc::Machine::get();
  for (int i = 0; i < 256; ++i)
    SetColor(static_cast<unsigned char>(i), static_cast<signed char>(g_start[i][0]),
             static_cast<signed char>(g_start[i][1]), static_cast<signed char>(g_start[i][2]));
  // Taken after the starting palette is loaded; subtracting them later leaves the fade's own port
  // traffic.
  const std::uint32_t w8 = m.port_writes[0x3C8], w9 = m.port_writes[0x3C9];
  const std::uint32_t r7 = m.port_writes[0x3C7];
  const pc::Nanos t0 = m.host().now();
  g_fade();
  g_run.duration = m.host().now() - t0;
  // The fade writes its last pass after its last retrace, so the final palette is read here rather
  // than from a frame.
  g_run.end = m.vga.dac();
  g_run.retraces = m.vga.retraces_seen();
  g_run.index_writes_during = m.port_writes[0x3C8] - w8;
  g_run.data_writes_during = m.port_writes[0x3C9] - w9;
  g_run.read_index_writes = m.port_writes[0x3C7] - r7;
  return 0;
}

FadeRun run_fade(const pc::Palette &start, std::function<void()> fade) {
  // The frame callback appends to these vectors, so results of an earlier run must be cleared
  // first.
  g_run = {};
  g_start = start;
  g_fade = std::move(fade);
  host::HeadlessOptions o;
  o.on_frame = [](std::int64_t, const pc::Machine &m) {
    g_run.shown.push_back(m.vga.dac());
    g_run.index_writes.push_back(m.port_writes[0x3C8]);
  };
  const auto r = host::run_headless(fade_program, std::move(o));
  EXPECT_EQ(r.status, 0) << r.error;
  return g_run;
}

pc::Palette varied() {
  pc::Palette p;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) p[i][c] = static_cast<std::uint8_t>((i * 3 + c * 17) % 64);
  return p;
}

pc::Palette uniform(std::uint8_t v) {
  pc::Palette p;
  for (auto &e : p) e = {v, v, v};
  return p;
}

// Every fade: 64 frames of (change, retrace, all 256 entries), after pass p the DAC holds
// `after(v, x, p)` for starting component v of byte x.
void expect_fade(const FadeRun &run, const pc::Palette &start,
                 const std::function<int(int v, int x, int p)> &after) {
  // A fade makes 64 passes, enough for a component to cross the whole range 0..63 in steps of one,
  // and each pass rewrites all 768 bytes even where nothing changes.
  EXPECT_EQ(run.retraces, 64u);
  EXPECT_EQ(run.duration, 64 * pc::kFrameNs);
  EXPECT_EQ(run.index_writes_during, 64u * 256);
  EXPECT_EQ(run.data_writes_during, 64u * 768);
  // Frame 0's retrace comes during the first wait: the first change is not shown yet.
  ASSERT_GE(run.shown.size(), 64u);
  EXPECT_EQ(run.shown[0], start);
  for (int p = 1; p <= 64; ++p) {
    // Frame p shows pass p because the writes follow the retrace. Pass 64 comes after the last
    // wait, so it is taken from `end`; only 64 samples are guaranteed.
    const pc::Palette &dac = p < 64 ? run.shown[p] : run.end;
    for (int x = 0; x < 768; ++x) {
      // Byte x is component x % 3 of entry x / 3. The mask applies the DAC's six bits, so an
      // expected 64 becomes 0.
      const int want = after(start[x / 3][x % 3], x, p) & 0x3F;
      ASSERT_EQ(dac[x / 3][x % 3], want) << "pass " << p << " byte " << x;
    }
  }
}

TEST(Fade, OutStepsEveryComponentDownToBlack) {
  for (const pc::Palette &start : {varied(), uniform(0), uniform(63)}) {
    const FadeRun run = run_fade(start, [] { FadeOut(); });
    expect_fade(run, start, [](int v, int, int p) { return std::max(0, v - p); });
    // The fade reads the DAC once, one index write per entry, and does not read it again on later
    // passes.
    EXPECT_EQ(run.read_index_writes, 256u);
  }
}

TEST(Fade, WhiteStepsEveryComponentUpToWhite) {
  for (const pc::Palette &start : {varied(), uniform(0), uniform(63)}) {
    const FadeRun run = run_fade(start, [] { FadeWhite(); });
    expect_fade(run, start, [](int v, int, int p) { return std::min(63, v + p); });
    EXPECT_EQ(run.read_index_writes, 256u);
  }
}

TEST(Fade, InRisesFromBlackToTheTargetAsSignedBytes) {
  // Every byte value 0..255 as a target: 64..127 stop at 64 (shown as 0 in six bits),
  // 128..255 are negative and never rise.
  for (int x = 0; x < 768; ++x) g_target[x] = static_cast<signed char>(x % 256);
  t_paleta copy;
  std::memcpy(copy, g_target, 768);
  const pc::Palette start = varied();
  const FadeRun run = run_fade(start, [] { FadeIn(g_target); });
  expect_fade(run, start, [](int, int x, int p) {
    // Byte 40 climbs to 40 and stays there; byte 100 reaches 64 on the last pass, which the DAC
    // shows as 0; byte 200 is -56 as a signed char and stays at 0.
    const int t = static_cast<signed char>(x % 256);
    return t < 0 ? 0 : std::min(p, t);
  });
  EXPECT_EQ(run.read_index_writes, 0u) << "FadeIn does not read the DAC";
  EXPECT_EQ(run.index_writes[0], 256u) << "nor writes it before the first pass";
  EXPECT_EQ(std::memcmp(copy, g_target, 768), 0) << "the target is only read";
}

// ---- RotatePal ---------------------------------------------------------------------------

void numbered(signed char *pal) {
  // The first two bytes identify the entry, since i is 64 times the second plus the first: entry
  // 200 holds 8, 3 and 4. A misplaced entry therefore cannot pass for another.
  for (int i = 0; i < 256; ++i) {
    pal[3 * i] = static_cast<signed char>(i & 63);
    pal[3 * i + 1] = static_cast<signed char>(i >> 6);
    pal[3 * i + 2] = static_cast<signed char>(i % 7);
  }
}

bool entry_is(const signed char *pal, int k, int from, const signed char *orig) {
  return std::memcmp(pal + 3 * k, orig + 3 * from, 3) == 0;
}

TEST(RotatePal, MovesTheRangeOnePlaceTowardLast) {
  struct Case {
    int16_t first, last;
  } cases[] = {{0, 255}, {255, 0}, {16, 31}, {31, 16}, {5, 6}, {6, 5}, {7, 7}};
  t_paleta orig;
  numbered(orig);
  for (const Case &c : cases) {
    t_paleta pal;
    std::memcpy(pal, orig, 768);
    RotatePal(pal, c.first, c.last);
    const int lo = std::min(c.first, c.last), hi = std::max(c.first, c.last);
    for (int k = 0; k < 256; ++k) {
      int from = k;  // where entry k's contents stood before
      // The entry at `last` wraps round to `first` and the others move one place toward `last`.
      // For (16, 31), entry 16 receives 31 and entry 17 receives 16; for (31, 16), entry 31
      // receives 16 and entry 30 receives 31. Entries outside the range, and a range of one, stay
      // as they were.
      if (c.first != c.last && k >= lo && k <= hi)
        from = k == c.first ? c.last : c.first < c.last ? k - 1 : k + 1;
      EXPECT_TRUE(entry_is(pal, k, from, orig))
          << "RotatePal(" << c.first << ", " << c.last << "): entry " << k;
    }
  }
}

TEST(RotatePal, NRotationsOfNEntriesRestoreThem) {
  struct Case {
    int16_t first, last;
  } cases[] = {{0, 255}, {255, 0}, {31, 16}, {5, 6}};
  t_paleta orig;
  numbered(orig);
  for (const Case &c : cases) {
    // The range includes both ends and may run downward: (31, 16) has 16 entries.
    const int n = std::abs(c.last - c.first) + 1;
    t_paleta pal;
    std::memcpy(pal, orig, 768);
    // Stopping one rotation short shows that the palette does not come back early; (5, 6) is
    // swapped after one call and restored by the second.
    for (int i = 0; i < n - 1; ++i) RotatePal(pal, c.first, c.last);
    EXPECT_NE(std::memcmp(pal, orig, 768), 0) << c.first << ".." << c.last;
    RotatePal(pal, c.first, c.last);
    EXPECT_EQ(std::memcmp(pal, orig, 768), 0) << c.first << ".." << c.last;
  }
}

}  // namespace
