// From process start to the first presented frame, on whatever display DISPLAY names (run under
// xvfb-run or in a desktop session): the pattern program with VGAKIT_TRACE=1, timed from fork to
// the host's "first frame presented" line.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void BM_StartToFirstFrame(benchmark::State &state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run or in a desktop session");
    return;
  }
  for (auto _ : state) {
    int err[2];
    if (pipe(err) != 0) return state.SkipWithError("pipe");
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(err[1], STDERR_FILENO);
      close(err[0]);
      setenv("VGAKIT_TRACE", "1", 1);
      execl(VGAKIT_PATTERN_EXE, VGAKIT_PATTERN_EXE, static_cast<char *>(nullptr));
      _exit(127);
    }
    close(err[1]);
    std::string seen;
    char buf[256];
    ssize_t n;
    while (seen.find("first frame presented") == std::string::npos &&
           (n = read(err[0], buf, sizeof buf)) > 0)
      seen.append(buf, static_cast<std::size_t>(n));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(ms / 1000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(err[0]);
    if (seen.find("first frame presented") == std::string::npos)
      return state.SkipWithError(("no frame: " + seen).c_str());
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
