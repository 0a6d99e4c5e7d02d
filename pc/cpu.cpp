#include "cpu.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <exception>

#if !defined(__EMSCRIPTEN__)
#include <link.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#define PC_SIGNALS 1
#endif

#include "interrupt_entry.h"
#if PC_SIGNALS && !PC_INTERRUPT_ENTRY
#define PC_SERVE_IN_HANDLER 1
#endif

namespace pc::cpu {
namespace {

Service service = nullptr;
std::atomic<bool> spin_request{false};
thread_local bool is_program_thread = false;

void look(bool spun) {
  attention.store(false, std::memory_order_relaxed);
  if (service) service(spun);
}

#if PC_SIGNALS

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

constexpr int kSignal = SIGURG;
constexpr int kEventTimer = 1, kRelookTimer = 2;

std::atomic<bool> running{false};
pthread_t program_thread;
timer_t event_timer, relook_timer;
bool have_event_timer = false, have_relook_timer = false;
long long origin_ns = 0;
// The event timer's expiry as last set; -1 once it fired, so that the next arming always sets it.
std::atomic<long long> armed_at{-1};
std::atomic<bool> relook_pending{false};
int relook_tries = 0;

// The executable code of the system's libraries (every shared object: the C and C++ runtimes,
// the dynamic loader, a sanitizer's runtime), where interrupts are held.
struct Range {
  std::uintptr_t first, end;
};
constexpr int kMaxRanges = 128;
Range held_ranges[kMaxRanges];
int held_count = 0;

int add_library(dl_phdr_info *info, std::size_t, void *) {
  if (!info->dlpi_name || !*info->dlpi_name) return 0;  // the program itself
  for (int i = 0; i < info->dlpi_phnum && held_count < kMaxRanges; ++i) {
    const ElfW(Phdr) &p = info->dlpi_phdr[i];
    if (p.p_type != PT_LOAD || !(p.p_flags & PF_X)) continue;
    const std::uintptr_t first = info->dlpi_addr + p.p_vaddr;
    held_ranges[held_count++] = {first, first + p.p_memsz};
  }
  return 0;
}

bool in_library_code(std::uintptr_t pc) {
  for (int i = 0; i < held_count; ++i)
    if (pc >= held_ranges[i].first && pc < held_ranges[i].end) return true;
  return false;
}

timer_t make_timer(int which, bool &made) {
  sigevent ev{};
  ev.sigev_notify = SIGEV_THREAD_ID;
  ev.sigev_signo = kSignal;
  ev.sigev_value.sival_int = which;
  ev.sigev_notify_thread_id = static_cast<pid_t>(syscall(SYS_gettid));
  timer_t t{};
  made = timer_create(CLOCK_MONOTONIC, &ev, &t) == 0;
  return t;
}

// A request that cannot be taken now is looked at again shortly: every 50 us for a few
// milliseconds (a loop that spends most of its time in the C library is caught in its own code
// within a few looks), then every millisecond (a thread blocked there for long).
void relook() {
  if (!have_relook_timer || relook_pending.exchange(true, std::memory_order_relaxed)) return;
  itimerspec expiry{};
  expiry.it_value.tv_nsec = relook_tries < 64 ? 50'000 : 1'000'000;
  ++relook_tries;
  timer_settime(relook_timer, 0, &expiry, nullptr);
}

// Only async-signal-safe work: the CPU takes the interrupt by going on to the entry, which
// serves the machine once the handler has returned.
void take(void *context) {
#if PC_SERVE_IN_HANDLER
  (void)context;
  look(spin_request.exchange(false, std::memory_order_relaxed));
#else
  auto *uc = static_cast<ucontext_t *>(context);
  const auto rip = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
  if (in_library_code(rip) || in_entry_code(rip) || !redirect_to_entry(uc)) return relook();
  relook_tries = 0;
  set_depth(1);  // the entry is the PC's own code until it has served
#endif
}

void on_signal(int, siginfo_t *info, void *context) {
  if (!is_program_thread) return;
  const int saved_errno = errno;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (info->si_code == SI_TIMER && info->si_value.sival_int == kEventTimer)
    armed_at.store(-1, std::memory_order_relaxed);
  if (info->si_code == SI_TIMER && info->si_value.sival_int == kRelookTimer)
    relook_pending.store(false, std::memory_order_relaxed);
  // The system timer's signal comes without a kick. Inside the PC's own code the request
  // waits for the outermost exit, which looks at it.
  attention.store(true, std::memory_order_relaxed);
  if (depth() == 0) take(context);
  errno = saved_errno;
}

#endif

}  // namespace

void set_service(Service s) {
  service = s;
}

void exit_with_attention() {
  // A program that is ending takes no more interrupts on its way out.
  if (std::uncaught_exceptions() != 0) return;
  look(false);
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

bool on_program_thread() {
  return is_program_thread;
}

ProgramThread::ProgramThread(bool real_time) {
#if PC_SIGNALS
  held_count = 0;
  dl_iterate_phdr(add_library, nullptr);
  struct sigaction sa {};
  sa.sa_sigaction = on_signal;
  sa.sa_flags = SA_RESTART | SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(kSignal, &sa, nullptr);
  // A program ended from inside a handler may have left it through an exception, with the
  // signal still blocked.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, kSignal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  program_thread = pthread_self();
  if (real_time) event_timer = make_timer(kEventTimer, have_event_timer);
  relook_timer = make_timer(kRelookTimer, have_relook_timer);
  armed_at.store(-1, std::memory_order_relaxed);
  relook_pending.store(false, std::memory_order_relaxed);
  relook_tries = 0;
  running.store(true, std::memory_order_release);
#else
  (void)real_time;
#endif
  is_program_thread = true;
  set_depth(0);
  // The machine's clock runs from the program's first instruction, not from its first wait.
  look(false);
}

ProgramThread::~ProgramThread() {
#if PC_SIGNALS
  running.store(false, std::memory_order_release);
  if (have_event_timer) timer_delete(event_timer);
  if (have_relook_timer) timer_delete(relook_timer);
  have_event_timer = have_relook_timer = false;
#endif
  is_program_thread = false;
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
  if (!have_event_timer || at_ns == armed_at.load(std::memory_order_relaxed)) return;
  armed_at.store(at_ns, std::memory_order_relaxed);
  itimerspec expiry{};
  if (at_ns < (1LL << 62)) {  // kForever disarms
    const long long abs = origin_ns + at_ns;
    expiry.it_value.tv_sec = abs / 1'000'000'000;
    expiry.it_value.tv_nsec = abs % 1'000'000'000;
  }
  timer_settime(event_timer, TIMER_ABSTIME, &expiry, nullptr);
#else
  (void)at_ns;
#endif
}

#if PC_INTERRUPT_ENTRY
// Called by the entry, outside any signal handler, at the depth of 1 the handler set. Serves
// until no request is left, then the entry puts the interrupted registers back.
extern "C" __attribute__((used)) void pc_cpu_serve_interrupt() {
  struct Leave {
    ~Leave() {
      std::atomic_signal_fence(std::memory_order_seq_cst);
      set_depth(0);
    }
  };
  while (true) {
    {
      Leave leave;
      look(spin_request.exchange(false, std::memory_order_relaxed));
    }
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (!attention.load(std::memory_order_relaxed)) return;
    set_depth(1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
}
#endif

}  // namespace pc::cpu
