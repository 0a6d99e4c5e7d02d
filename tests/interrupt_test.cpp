// Programs written the way programs of the period were, each leaning on how the machine takes its
// interrupts: from the first instruction, inside the C library's calls, with the interrupt flag
// cleared, around the program's own sleeps, and with handlers that allocate, print or exit.
#include <gtest/gtest.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "host/headless/headless.h"
#include "pc/console.h"
#include "pc/console_output.h"
#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "tests/vectors.h"
#include "vga/vga.h"

#if defined(__SANITIZE_THREAD__)
#define VGAKIT_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VGAKIT_TSAN 1
#endif
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VGAKIT_ASAN 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || VGAKIT_ASAN
#include <sanitizer/lsan_interface.h>
void lsan_disable() {
  __lsan_disable();
}
void lsan_enable() {
  __lsan_enable();
}
#else
void lsan_disable() {}
void lsan_enable() {}
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The desktop host's clock and wait, without the window.
class RealTimeHost final : public pc::Host {
 public:
  pc::Nanos now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count();
  }
  bool wait(pc::Nanos deadline) override {
    std::unique_lock lock(mutex_);
    const auto until = deadline == pc::kForever ? Clock::time_point::max()
                                                : start_ + std::chrono::nanoseconds(deadline);
    cv_.wait_until(lock, until, [] { return false; });
    return false;
  }

 private:
  const Clock::time_point start_ = Clock::now();
  std::mutex mutex_;
  std::condition_variable cv_;
};

std::atomic<bool> g_give_up{false};

// Runs `program` on its own thread of a real-time machine; false when it has not ended after a
// deadline far beyond what it needs (it is then told to give up).
bool ends_on_real_time(int (*program)(), int &status, void (*skew)() = nullptr) {
  RealTimeHost host;
  pc::Machine &m = pc::Machine::get();
  m.reset();
  m.attach(&host);
  if (skew) skew();
  g_give_up = false;
  std::atomic<bool> done{false};
  std::thread t([&] {
    pc::cpu::ProgramThread cpu(true);
    std::string printed;
    pc::ConsoleOutput console(&printed, false);
    try {
      status = program();
    } catch (const pc::ProgramExit &e) {
      status = e.status;
    }
    done = true;
  });
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!done && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool ended = done;
  g_give_up = true;
  t.join();
  m.attach(nullptr);
  return ended;
}

void set_timer_divisor(std::uint16_t divisor) {
  outportb(0x43, 0x36);
  outportb(0x40, static_cast<unsigned char>(divisor));
  outportb(0x40, static_cast<unsigned char>(divisor >> 8));
}

volatile int g_ticks;
pc_isr g_old_1c;

void count_tick() {
  g_ticks = g_ticks + 1;
  g_old_1c();
}

void hook_ticks(pc_isr isr) {
  g_ticks = 0;
  g_old_1c = get_vector(0x1C);
  set_vector(0x1C, isr);
}

#if !VGAKIT_TSAN
// ThreadSanitizer takes signals only at its own interception points, which a bare spin has none
// of, and reports any handler that allocates.
// A second of ticks, spinning on the program's own variable from the first statement on.
int spin_on_own_ticks() {
  hook_ticks(count_tick);
  while (g_ticks < 18 && !g_give_up) {
  }
  set_vector(0x1C, g_old_1c);
  return g_ticks >= 18 ? 0 : 1;
}

// The same on the BIOS tick count at 0040:006Ch, never entering the PC.
int spin_on_bios_ticks() {
  const volatile std::uint32_t *ticks =
      reinterpret_cast<const volatile std::uint32_t *>(pc_bios_data() + 0x6C);
  const std::uint32_t start = *ticks;
  while (*ticks - start < 18 && !g_give_up) {
  }
  return *ticks - start >= 18 ? 0 : 1;
}

// An origin 300 us early makes every expiry of the system timer come before its event.
void timer_fires_early() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const long long monotonic = static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  pc::cpu::set_clock_origin(monotonic - pc::Machine::get().host().now() - 300'000);
}

TEST(Interrupts, TheClockRunsFromTheFirstInstructionOnTheRealClock) {
  struct Case {
    const char *what;
    int (*program)();
    void (*skew)();
  } cases[] = {
      {"a 1Ch handler's count", spin_on_own_ticks, nullptr},
      {"the BIOS tick count", spin_on_bios_ticks, nullptr},
      {"a timer that fires before its event", spin_on_bios_ticks, timer_fires_early},
  };
  for (const Case &c : cases) {
    int status = -1;
    EXPECT_TRUE(ends_on_real_time(c.program, status, c.skew)) << c.what;
    EXPECT_EQ(status, 0) << c.what;
  }
}

// Handlers that call the C library while the program's own loop is inside it.
volatile bool g_stop_handler;

void allocating_tick() {
  g_ticks = g_ticks + 1;
  if (!g_stop_handler) std::free(std::malloc(48 + g_ticks % 200));
  g_old_1c();
}

void printing_tick() {
  g_ticks = g_ticks + 1;
  if (!g_stop_handler) std::printf("t");
  g_old_1c();
}

int loop_with(pc_isr isr, void (*body)()) {
  hook_ticks(isr);
  g_stop_handler = false;
  set_timer_divisor(1193);  // 1000 Hz: one tick for every step of a spin on the virtual clock
  while (g_ticks < 300) body();
  g_stop_handler = true;
  set_timer_divisor(0);
  set_vector(0x1C, g_old_1c);
  return 0;
}

// Blocks kept from one pass to the next, so a program ended in the middle leaks none; a block
// leaves the table before it is freed, so one ended between the free and the next store is not
// freed again.
void *volatile g_blocks[8];

void allocate() {
  for (auto &q : g_blocks) {
    void *old = q;
    q = nullptr;
    std::free(old);
    q = std::malloc(32 + reinterpret_cast<std::uintptr_t>(&q) % 96);
  }
}

void free_blocks() {
  for (auto &q : g_blocks) {
    std::free(q);
    q = nullptr;
  }
}

void print() {
  std::printf("main loop %d\n", g_ticks);
}

int malloc_in_handler_and_loop() {
  return loop_with(allocating_tick, allocate);
}

int printf_in_handler_and_loop() {
  return loop_with(printing_tick, print);
}

int allocate_forever() {
  while (true) allocate();
}

volatile int g_exit_after;

void exiting_tick() {
  g_ticks = g_ticks + 1;
  if (g_ticks == g_exit_after) pc_exit(7);
  g_old_1c();
}

int exit_from_handler_while_printing() {
  hook_ticks(exiting_tick);
  g_exit_after = 5;
  while (true) std::printf("console line %d\n", g_ticks);
}

int exit_from_handler_while_writing_a_file() {
  std::FILE *f = std::fopen("/dev/null", "w");
  hook_ticks(exiting_tick);
  g_exit_after = 5;
  while (true) std::fprintf(f, "a line of a file %d\n", g_ticks);
}

TEST(Interrupts, HandlersMayCallTheCLibraryAndExit) {
  struct Case {
    const char *what;
    int (*program)();
    int status;
  } cases[] = {
      {"malloc in the handler and the loop", malloc_in_handler_and_loop, 0},
      {"printf in the handler and the loop", printf_in_handler_and_loop, 0},
      {"exit from a handler during a console write", exit_from_handler_while_printing, 7},
      {"exit from a handler during a file's write", exit_from_handler_while_writing_a_file, 7},
  };
  for (const Case &c : cases) {
    int status = -1;
    EXPECT_TRUE(ends_on_real_time(c.program, status)) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    free_blocks();
  }
}

// The host's work at each frame (a script's shots, its stall check) while the program allocates
// in a loop that never touches the PC.
TEST(Interrupts, TheHostsFrameWorkRunsBesideAProgramThatAllocates) {
  host::HeadlessOptions o;
  o.stall_frames = 20;
  std::int64_t shots = 0;
  o.on_frame = [&](std::int64_t frame, const pc::Machine &m) {
    host::capture_frame(m, frame);
    ++shots;
  };
  // Ended between any two statements, the loop may hold a block it freed or one it has not
  // stored yet: they are let go, unreported.
  const host::HeadlessResult r = (lsan_disable(), host::run_headless(allocate_forever, o));
  lsan_enable();
  for (auto &q : g_blocks) q = nullptr;
  EXPECT_EQ(r.status, -1);
  EXPECT_NE(r.error.find("still waits"), std::string::npos) << r.error;
  EXPECT_GT(shots, 20);
}

#endif

// Sleeps of the program's own: their whole time, on the virtual clock too, with no EINTR.
int g_slept_ns;

int sleep_with_usleep() {
  return usleep(300'000);
}
int sleep_with_nanosleep() {
  timespec t{0, 300'000'000}, left{1, 1};
  const int r = nanosleep(&t, &left);
  return r != 0 || left.tv_sec != 0 || left.tv_nsec != 0;
}
int sleep_with_select() {
  timeval t{0, 300'000};
  return select(0, nullptr, nullptr, nullptr, &t);
}

int timed(int (*sleep)()) {
  pc::Machine &m = pc::Machine::get();
  const pc::Nanos before = m.host().now();
  const int r = sleep();
  g_slept_ns = static_cast<int>(m.host().now() - before);
  return r;
}
int timed_usleep() {
  return timed(sleep_with_usleep);
}
int timed_nanosleep() {
  return timed(sleep_with_nanosleep);
}
int timed_select() {
  return timed(sleep_with_select);
}

TEST(Interrupts, TheProgramsSleepsLastTheirTime) {
  for (int (*program)() : {timed_usleep, timed_nanosleep, timed_select}) {
    g_slept_ns = 0;
    EXPECT_EQ(host::run_headless(program).status, 0);
    EXPECT_EQ(g_slept_ns, 300'000'000) << "exactly on the virtual clock";
    int status = -1;
    ASSERT_TRUE(ends_on_real_time(program, status));
    EXPECT_EQ(status, 0) << "no EINTR from the machine's signals";
    EXPECT_GE(g_slept_ns, 300'000'000);
  }
}

// Ticks that come while the program holds interrupts are latched once, as the controller does.
int g_at_enable;

int count_ticks_across_a_cleared_flag() {
  hook_ticks(count_tick);
  set_timer_divisor(1193);
  WaitRetrace();
  const int before = g_ticks;
  pc_disable();
  for (int i = 0; i < 70; ++i) WaitRetrace();  // a second of retraces with the flag cleared
  const int during = g_ticks;
  pc_enable();
  g_at_enable = g_ticks - during;
  set_timer_divisor(0);
  set_vector(0x1C, g_old_1c);
  return during == before ? 0 : 1;
}

TEST(Interrupts, TicksWhileTheFlagIsClearedComeOnceWhenItIsSet) {
  g_at_enable = -1;
  EXPECT_EQ(host::run_headless(count_ticks_across_a_cleared_flag).status, 0);
  EXPECT_EQ(g_at_enable, 1);
}

// Time the program's thread spends off the CPU, outside the PC, is not the program's.
pc::Nanos g_virtual_passed = -1;

int blocked_outside_the_pc() {
  pc::Machine &m = pc::Machine::get();
  const pc::Nanos before = m.host().now();
  timespec t{0, 30'000'000};
  while (syscall(SYS_nanosleep, &t, &t) != 0 && errno == EINTR) {
  }
  g_virtual_passed = m.host().now() - before;
  return 0;
}

TEST(Interrupts, TheVirtualClockIgnoresTimeOffTheCpu) {
  EXPECT_EQ(host::run_headless(blocked_outside_the_pc).status, 0);
  EXPECT_EQ(g_virtual_passed, 0);
}

}  // namespace
