// The machine's interrupt delivery on a real clock, as the desktop host runs it:
//   - a key from the host's thread to the entry of the program's keyboard handler while the
//     program spins on a variable (target: median at most 100 us);
//   - a port access (inportb of the DAC's data port), the cost every program pays;
//   - the CPU of a program that runs the timer at 1000 Hz and counts its ticks while it waits
//     on the retrace (target: at most 3% of a core), and of the same program at 18.2 Hz.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "vga/vga.h"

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
    cv_.wait_until(lock, start_ + std::chrono::nanoseconds(deadline), [this] { return input_; });
    return std::exchange(input_, false);
  }
  void input() {
    {
      std::lock_guard lock(mutex_);
      input_ = true;
    }
    cv_.notify_all();
  }

 private:
  const Clock::time_point start_ = Clock::now();
  std::mutex mutex_;
  std::condition_variable cv_;
  bool input_ = false;
};

// Runs `program` on its own thread on a real-time machine while `host_side` runs here.
template <typename Program, typename HostSide>
void run_real_time(Program program, HostSide host_side) {
  RealTimeHost host;
  pc::Machine &m = pc::Machine::get();
  m.reset();
  m.attach(&host);
  std::thread t([&] {
    pc::cpu::ProgramThread cpu(true);
    program();
  });
  host_side(host);
  t.join();
  m.attach(nullptr);
}

std::atomic<Clock::rep> g_entered{0};
volatile int g_keys = 0;
volatile bool g_stop = false;
// Set once the program holds its vector: a key sent earlier would reach the BIOS's handler.
std::atomic<bool> g_ready{false};

void key_handler() {
  g_entered.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
  inportb(0x60);
  g_keys = g_keys + 1;
  outportb(0x20, 0x20);
}

void BM_KeyToHandlerWhileSpinning(benchmark::State &state) {
  std::vector<double> us;
  for (auto _ : state) {
    g_keys = 0;
    g_stop = false;
    g_ready = false;
    us.clear();
    run_real_time(
        [] {
          pc::Machine::get().vectors[9] = key_handler;
          g_ready = true;
          while (!g_stop) {
          }
        },
        [&](RealTimeHost &host) {
          while (!g_ready) std::this_thread::yield();
          for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const int before = g_keys;
            const auto sent = Clock::now();
            pc::Machine::get().key_byte(0x1E);
            host.input();
            while (g_keys == before) std::this_thread::yield();
            const Clock::time_point entered{Clock::duration{g_entered.load()}};
            us.push_back(std::chrono::duration<double, std::micro>(entered - sent).count());
          }
          g_stop = true;
        });
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["max_us"] = us.back();
}
BENCHMARK(BM_KeyToHandlerWhileSpinning)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PortReadDacData(benchmark::State &state) {
  pc::Machine::get().reset();
  for (auto _ : state) benchmark::DoNotOptimize(inportb(0x3C9));
}
BENCHMARK(BM_PortReadDacData);

volatile long g_ticks = 0;
pc_isr g_old_1c;
void count_tick() {
  g_ticks = g_ticks + 1;
  g_old_1c();
}

double process_cpu_seconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Arg: the timer's divisor (1193 for 1000 Hz, 0 for 65536).
void BM_TimerWhileWaitingOnTheRetrace(benchmark::State &state) {
  const auto divisor = static_cast<std::uint16_t>(state.range(0));
  double cpu = 0, wall = 0;
  long ticks = 0;
  for (auto _ : state) {
    g_ticks = 0;
    g_stop = false;
    const double c0 = process_cpu_seconds();
    const auto w0 = Clock::now();
    run_real_time(
        [divisor] {
          pc::Machine &m = pc::Machine::get();
          g_old_1c = m.vectors[0x1C];
          m.vectors[0x1C] = count_tick;
          outportb(0x43, 0x36);
          outportb(0x40, static_cast<unsigned char>(divisor));
          outportb(0x40, static_cast<unsigned char>(divisor >> 8));
          while (!g_stop) WaitRetrace();
        },
        [](RealTimeHost &) {
          std::this_thread::sleep_for(std::chrono::seconds(3));
          g_stop = true;
        });
    cpu += process_cpu_seconds() - c0;
    wall += std::chrono::duration<double>(Clock::now() - w0).count();
    ticks += g_ticks;
  }
  state.counters["cpu_percent"] = 100 * cpu / wall;
  state.counters["ticks_per_s"] = ticks / wall;
}
BENCHMARK(BM_TimerWhileWaitingOnTheRetrace)
    ->Arg(1193)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
