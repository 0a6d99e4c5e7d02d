/*
 * Checks the screen buffer calls and the retrace waits. The drawing tests put pixels, lines and
 * sprites into a buffer and read the bytes back at offsets worked out by hand. Buffer takes that
 * block and releases it around a test body. The retrace tests run inside the headless host and
 * pass their clock readings out through g_times, so the two that use it clear it first.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/vga.h"

extern "C" int c_client_fills_and_reads(void);

namespace {

struct Buffer {
  Buffer() { SetPVirtual(&p); }
  ~Buffer() { FreePVirtual(&p); }
  t_pvirtual p = nullptr;
};

TEST(Screen, PixelOffsets) {
  Buffer b;
  struct Case {
    int16_t x, y;
    unsigned offset;
  } cases[] = {{0, 0, 0},           {1, 0, 1},
               {0, 1, 320},         {319, 102, 102 * 320 + 319},
               {0, 103, 103 * 320}, {200, 150, 150 * 320 + 200},
               {319, 199, 63999}};
  for (const Case &c : cases) {
    // Cleared for each case, so that the count of 1 below also proves that no other byte was
    // written.
    std::memset(b.p, 0, 64000);
    PutPixel(c.x, c.y, 255, b.p);
    EXPECT_EQ(b.p[c.offset], 255) << c.x << "," << c.y;
    EXPECT_EQ(GetPixel(c.x, c.y, b.p), 255) << "unsigned: 255 stays 255";
    EXPECT_EQ(std::count(b.p, b.p + 64000, 255), 1);
  }
}

// The 16-bit offsets of PutPixel reach past the screen's 64000 bytes, never past the segment:
// the block holds it all (AddressSanitizer checks each write).
TEST(Screen, OffScreenBufferHoldsEverySixteenBitOffset) {
  Buffer b;
  EXPECT_EQ(std::count(b.p, b.p + 65536, 0), 65536);
  PutPixel(0, 200, 9, b.p);
  EXPECT_EQ(b.p[64000], 9);
  // -1 in 16 bits is offset 65535, the block's last byte.
  PutPixel(-1, 0, 8, b.p);
  EXPECT_EQ(b.p[65535], 8);
  EXPECT_EQ(GetPixel(-1, 0, b.p), 8);
  LineH(250, 204, 10, 7, b.p);  // offsets 65530 to 65540
  EXPECT_EQ(b.p[65535], 7);
  EXPECT_EQ(b.p[4], 7) << "wrapped to the segment's start";
  const unsigned char frame[] = {2, 2, 1, 2, 3, 4};
  // 204 * 320 + 255 = 65535: the first pixel takes the last byte and the second wraps to 0. One
  // row down, 65855 - 65536 gives 319, then 320.
  PutSprite(255, 204, frame, b.p);
  EXPECT_EQ(b.p[65535], 1);
  EXPECT_EQ(b.p[0], 2);
  EXPECT_EQ(b.p[319], 3);
  EXPECT_EQ(b.p[320], 4);
}

TEST(Screen, ClsFillsEveryByte) {
  Buffer b;
  Cls(7, b.p);
  EXPECT_EQ(std::count(b.p, b.p + 64000, 7), 64000);
}

TEST(Screen, NewBufferIsZeroAndFreeTwiceIsHarmless) {
  t_pvirtual p = nullptr;
  ASSERT_EQ(SetPVirtual(&p), p);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::count(p, p + 64000, 0), 64000);
  FreePVirtual(&p);
  EXPECT_EQ(p, nullptr);
  FreePVirtual(&p);
  EXPECT_EQ(p, nullptr);
}

TEST(Screen, SetPVirtualWithoutMemoryGivesNull) {
  // The sanitizer's allocator returns null on failure only when its options say so, and reads
  // them at start: check in a child started with them.
  if (!std::getenv("VGAKIT_IN_CHILD")) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string cmd =
        "VGAKIT_IN_CHILD=1 ASAN_OPTIONS=allocator_may_return_null=1 "
        "TSAN_OPTIONS=allocator_may_return_null=1 '" +
        self + "' --gtest_filter=Screen.SetPVirtualWithoutMemoryGivesNull >/dev/null 2>&1";
    // 0 only if the child's own run of this test passed. The variable set for it makes the child
    // skip this branch instead of starting another child.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return;
  }
  std::vector<void *> hog;
  // Any non-null value will do: it shows that SetPVirtual itself stores the null.
  t_pvirtual p = reinterpret_cast<t_pvirtual>(&hog);
  // Take address space until the heap can no longer give a screen buffer.
  struct rlimit old, now;
  getrlimit(RLIMIT_AS, &old);
  now = old;
  while (true) {
    void *q = std::malloc(64000);
    if (!q) break;
    hog.push_back(q);
    if (hog.size() == 1) {
      // Only the soft limit drops; rlim_max keeps its old value, so the process may raise the
      // limit again below. Later blocks come from memory the heap already has, until no 64000
      // bytes are left.
      now.rlim_cur = 0;  // from here on no new mapping is allowed
      setrlimit(RLIMIT_AS, &now);
    }
  }
  EXPECT_EQ(SetPVirtual(&p), nullptr);
  EXPECT_EQ(p, nullptr);
  setrlimit(RLIMIT_AS, &old);
  for (void *q : hog) std::free(q);
}

TEST(Screen, FlipOntoItselfLeavesContents) {
  Buffer b;
  for (int i = 0; i < 64000; ++i) b.p[i] = static_cast<unsigned char>(i * 7);
  std::vector<unsigned char> before(b.p, b.p + 64000);
  FlipTo(b.p, b.p);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), b.p));
  std::memcpy(DIR_VGA, b.p, 64000);
  // Source and destination are both the screen here, so the picture has to be in place first.
  Flip(DIR_VGA);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), DIR_VGA));
  Buffer c;
  FlipTo(b.p, c.p);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), c.p));
}

TEST(Screen, CHeaderWorksFromC) {
  EXPECT_EQ(c_client_fills_and_reads(), 200);
}

// The retrace wait, on the virtual clock.
std::vector<pc::Nanos> g_times;

TEST(Screen, WaitRetraceNWithNothingToWaitForReadsNoPort) {
  auto r = host::run_headless([] {
    WaitRetraceN(0);
    WaitRetraceN(-3);
    // The count of reads becomes the exit status, so status 0 means that port 3DAh was not read.
    return static_cast<int>(pc::Machine::get().port_reads[0x3DA]);
  });
  EXPECT_EQ(r.status, 0);
}

TEST(Screen, WaitRetraceReturnsAtTheEndOfEachRetrace) {
  g_times.clear();
  auto r = host::run_headless([] {
    pc::Host &h = pc::Machine::get().host();
    for (int i = 0; i < 3; ++i) {
      WaitRetrace();
      g_times.push_back(h.now());
    }
    WaitRetraceN(5);
    g_times.push_back(h.now());
    return 0;
  });
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(g_times.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_times[i], (i + 1) * pc::kFrameNs);
  // Three single waits and then five more reach the end of the eighth frame.
  EXPECT_EQ(g_times[3], 8 * pc::kFrameNs);
  EXPECT_EQ(pc::Machine::get().vga.retraces_seen(), 8u);
}

TEST(Screen, WaitRetraceDuringARetraceEndsWithIt) {
  g_times.clear();
  auto r = host::run_headless([] {
    pc::Host &h = pc::Machine::get().host();
    // Bit 3 of port 3DAh is set during the vertical retrace; the loop ends at the first read that
    // sees it.
    while (!(inportb(0x3DA) & 8)) {
    }  // now inside the retrace of frame 0
    g_times.push_back(h.now());
    WaitRetrace();
    g_times.push_back(h.now());
    return 0;
  });
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(g_times[0], pc::retrace_start(0));
  // Only the rest of the running retrace is waited for, not a whole further frame.
  EXPECT_EQ(g_times[1], pc::kFrameNs);
}

}  // namespace
