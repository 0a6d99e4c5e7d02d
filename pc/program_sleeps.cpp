// The program's own sleeps are waits of the PC: interrupts come in meanwhile, as they did during
// a DOS program's delay loop, the sleep lasts its time whatever signals the machine sends its
// thread (no EINTR), and a virtual clock moves on by it. Other threads and the PC's own code
// sleep as the system does. They replace the C library's, which the program links before it.
#if !defined(__EMSCRIPTEN__)
#include <sys/select.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "cpu.h"
#include "machine.h"

namespace {

constexpr long long kSecond = 1'000'000'000;

long long nanos(const timespec &t) {
  return static_cast<long long>(t.tv_sec) * kSecond + t.tv_nsec;
}

// True when the caller is the program's own code, which has then slept `ns` on the PC.
bool program_slept(long long ns) {
  if (!pc::cpu::on_program_thread() || pc::cpu::depth() != 0) return false;
  pc::cpu::Guard guard;
  pc::Machine &m = pc::Machine::get();
  m.wait(m.host().now() + (ns > 0 ? ns : 0), false);
  return true;
}

long long now_on(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return nanos(t);
}

bool valid(const timespec *t) {
  return t && t->tv_nsec >= 0 && t->tv_nsec < kSecond && t->tv_sec >= 0;
}

}  // namespace

extern "C" {

int clock_nanosleep(clockid_t clock, int flags, const timespec *request, timespec *remain) {
  if (!valid(request)) return EINVAL;
  const long long ns = flags & TIMER_ABSTIME ? nanos(*request) - now_on(clock) : nanos(*request);
  if ((clock == CLOCK_REALTIME || clock == CLOCK_MONOTONIC) && program_slept(ns)) {
    if (remain && !(flags & TIMER_ABSTIME)) *remain = timespec{};
    return 0;
  }
  return syscall(SYS_clock_nanosleep, clock, flags, request, remain) == 0 ? 0 : errno;
}

int nanosleep(const timespec *request, timespec *remain) {
  const int error = clock_nanosleep(CLOCK_REALTIME, 0, request, remain);
  if (error == 0) return 0;
  errno = error;
  return -1;
}

int usleep(useconds_t microseconds) {
  const timespec t{static_cast<time_t>(microseconds / 1'000'000),
                   static_cast<long>(microseconds % 1'000'000) * 1000};
  return nanosleep(&t, nullptr);
}

unsigned sleep(unsigned seconds) {
  timespec t{static_cast<time_t>(seconds), 0};
  if (nanosleep(&t, &t) == 0) return 0;
  return static_cast<unsigned>(t.tv_sec + (t.tv_nsec > 0));
}

// A select with no descriptors is a sleep; one with descriptors waits for them as the system
// does, its time going on after a signal.
int select(int count, fd_set *read, fd_set *write, fd_set *except, timeval *timeout) {
  if (count == 0 && timeout && timeout->tv_usec >= 0 &&
      program_slept(timeout->tv_sec * kSecond + timeout->tv_usec * 1000LL)) {
    *timeout = timeval{};
    return 0;
  }
  while (true) {
    const long r = syscall(SYS_select, count, read, write, except, timeout);
    if (r >= 0 || errno != EINTR || !pc::cpu::on_program_thread()) return static_cast<int>(r);
  }
}

}  // extern "C"
#endif
