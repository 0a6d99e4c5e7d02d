#include "cpu.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <exception>

#if !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#define PC_SIGNALS 1
#endif

namespace pc::cpu {
namespace {

Service service = nullptr;
std::atomic<bool> spin_request{false};

void look(bool spun) {
  attention.store(false, std::memory_order_relaxed);
  if (service) service(spun);
}

#if PC_SIGNALS

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

constexpr int kSignal = SIGURG;

std::atomic<bool> running{false};
pthread_t program_thread;
timer_t timer;
bool have_timer = false;
long long origin_ns = 0;
long long armed_at = -1;

void on_signal(int) {
  const int saved_errno = errno;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  // The system timer's signal comes without a kick. Inside the PC's own code the request
  // waits for the outermost exit, which looks at it.
  attention.store(true, std::memory_order_relaxed);
  if (depth() == 0) look(spin_request.exchange(false, std::memory_order_relaxed));
  errno = saved_errno;
}

#endif

}  // namespace

void set_service(Service s) {
  service = s;
}

void exit_with_attention() {
  // A program that is ending takes no more interrupts on its way out.
  if (std::uncaught_exceptions() == 0) look(false);
}

void kick() {
  attention.store(true, std::memory_order_release);
#if PC_SIGNALS
  // Always sent, even when the program's thread is inside the PC: either the handler runs after
  // the thread left (and looks), or the thread's exit runs after the handler (and sees the flag).
  if (running.load(std::memory_order_acquire)) pthread_kill(program_thread, kSignal);
#endif
}

void kick_spin() {
  spin_request.store(true, std::memory_order_relaxed);
  kick();
}

ProgramThread::ProgramThread(bool real_time) {
#if PC_SIGNALS
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(kSignal, &sa, nullptr);
  // A program ended from inside a handler left it through an exception, with the signal still
  // blocked.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, kSignal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  program_thread = pthread_self();
  if (real_time) {
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = kSignal;
    ev.sigev_notify_thread_id = static_cast<pid_t>(syscall(SYS_gettid));
    have_timer = timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
    armed_at = -1;
  }
  running.store(true, std::memory_order_release);
#else
  (void)real_time;
#endif
  set_depth(0);
}

ProgramThread::~ProgramThread() {
#if PC_SIGNALS
  running.store(false, std::memory_order_release);
  if (have_timer) timer_delete(timer);
  have_timer = false;
#endif
  set_depth(0);
}

void set_clock_origin(long long monotonic_ns) {
#if PC_SIGNALS
  origin_ns = monotonic_ns;
#else
  (void)monotonic_ns;
#endif
}

void arm_timer(long long at_ns) {
#if PC_SIGNALS
  if (!have_timer || at_ns == armed_at) return;
  armed_at = at_ns;
  itimerspec expiry{};
  if (at_ns < (1LL << 62)) {  // kForever disarms
    const long long abs = origin_ns + at_ns;
    expiry.it_value.tv_sec = abs / 1'000'000'000;
    expiry.it_value.tv_nsec = abs % 1'000'000'000;
  }
  timer_settime(timer, TIMER_ABSTIME, &expiry, nullptr);
#else
  (void)at_ns;
#endif
}

}  // namespace pc::cpu
