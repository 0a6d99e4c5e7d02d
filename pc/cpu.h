// The program's thread as the CPU of the emulated PC: where and when it takes hardware
// interrupts.
//
// Devices raise requests from any thread (the host's input, the timer) and call kick(). The
// program's thread takes them only between two statements of its own code. Every entry point of
// the PC (a port access, a software interrupt, the console) holds a Guard; a request that arrives
// inside one waits for the outermost Guard's exit. A request that arrives while the program runs
// its own code reaches it as a signal (SIGURG) sent to its thread, and the thread takes it as a
// CPU does: the signal handler only keeps the interrupted registers and sends the thread on to
// an entry (interrupt_entry.cpp) below the interrupted stack, which serves the machine outside
// any signal handler (its events, frames handed to the host, the interrupt handlers, the
// program's own included) and then puts every register back. What runs in the handler is only
// that copy, a look at the instruction pointer and the arming of a timer: all async-signal-safe.
//
// Interrupts are held while the thread is inside the system's libraries (the C library's stdio
// and heap with their locks, exit, the C++ runtime, a sanitizer's allocator): a handler that
// calls them there would wait on a lock its own thread holds, as a DOS program checked DOS's busy
// flag before calling it. A request held so is looked at again a little later (the re-look
// timer), and taken as soon as the thread is back in its own code. Waits inside the PC (a poll
// that sleeps, the BIOS waiting for a key, the program's own sleeps) take interrupts as they
// come, as the loop they stand for would. A handler runs with further interrupts held (the
// machine's in-service state), so none nests.
//
// On the real clock, a POSIX timer raises the same signal when the next retrace or timer tick is
// due, from the moment the program's thread starts, so a program that spins on a variable still
// sees both. On a virtual clock time moves only in waits, so a program that touches the PC takes
// its interrupts at the same points in every run; one that spins without touching it is moved
// on by a watchdog (Spin) that follows the CPU time the program spends. Where there are no
// signals (a browser), requests are taken at the PC's entry points and waits only. Under
// ThreadSanitizer, whose runtime delivers signals itself at its own safe points with a copy of
// the registers, the handler serves the machine at that point.
#pragma once

#include <atomic>

namespace pc::cpu {

// One word for the nesting depth of the PC's own code on the program's thread and a mark that
// it entered the PC since a watchdog last looked (one store per entry, both in it). Written by
// the program's thread, except that a watchdog may clear the mark.
inline constexpr unsigned kTouched = 1u << 31;
inline std::atomic<unsigned> state{0};
// Whether a device asked for the CPU's attention since it last looked: set by any thread with a
// kick() after it, or by the program's thread for the exit of its current access.
inline std::atomic<bool> attention{false};

inline int depth() {
  return static_cast<int>(state.load(std::memory_order_relaxed) & ~kTouched);
}
inline void set_depth(int d) {
  const unsigned s = state.load(std::memory_order_relaxed);
  state.store((s & kTouched) | static_cast<unsigned>(d), std::memory_order_relaxed);
}
// A watchdog's look: whether the program entered the PC since the last one.
inline bool take_touched() {
  return state.fetch_and(~kTouched, std::memory_order_relaxed) & kTouched;
}

// What the CPU runs when it looks: set by the machine. `spun`: the look comes from a watchdog
// that found the program running its own code for a whole period without entering the PC.
using Service = void (*)(bool spun);
void set_service(Service s);

// Runs the service if attention is set; the slow path of a Guard's exit. May end the program
// (an exit from an interrupt handler), so a Guard's exit may throw.
void exit_with_attention();

class Guard {
 public:
  Guard() {
    state.store((state.load(std::memory_order_relaxed) + 1) | kTouched, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  ~Guard() noexcept(false) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const unsigned s = state.load(std::memory_order_relaxed) - 1;
    state.store(s, std::memory_order_relaxed);
    if ((s & ~kTouched) == 0 && attention.load(std::memory_order_relaxed)) exit_with_attention();
  }
  Guard(const Guard &) = delete;
  Guard &operator=(const Guard &) = delete;
};

// Runs the program's own code from inside the PC (a vector that a program may hold): the depth
// the caller had outside the PC is restored meanwhile, so interrupts reach that code as they
// would reach the caller.
class OwnCode {
 public:
  explicit OwnCode(int outer) : saved_(depth()) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    set_depth(outer);
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  ~OwnCode() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    set_depth(saved_);
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  OwnCode(const OwnCode &) = delete;
  OwnCode &operator=(const OwnCode &) = delete;

 private:
  int saved_;
};

// Any thread: asks the program's thread to look at the machine as soon as it may.
void kick();
// A watchdog's kick, for a program found spinning on its own code (see take_touched).
void kick_spin();

// The thread that runs the program, for the lifetime of this object: signals go to it, and on
// the real clock a timer of the system raises them when the next event is due. The machine's
// events start with it.
class ProgramThread {
 public:
  explicit ProgramThread(bool real_time);
  ~ProgramThread();
  ProgramThread(const ProgramThread &) = delete;
  ProgramThread &operator=(const ProgramThread &) = delete;
};
// Whether this is the program's thread, inside a ProgramThread.
bool on_program_thread();

// The program's thread: the system timer's next expiry, on the clock of Host::now() (kForever
// to disarm). Cheap when unchanged.
void arm_timer(long long at_ns);
// The host clock's zero on CLOCK_MONOTONIC, so that the timer can run on it.
void set_clock_origin(long long monotonic_ns);

}  // namespace pc::cpu
