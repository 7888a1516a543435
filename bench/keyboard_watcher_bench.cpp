// CPU the keyboard watcher burns while the program waits for a key that does not come.
// It should sleep in the kernel the whole time: no periodic wake-ups.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>

#include "process/wakeup_counter.hpp"
#include "terminal/keyboard_watcher.hpp"

namespace console {
namespace {

double ProcessCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// range(0): 0 with the terminal open, 1 after it hung up (the watcher must not spin on it).
void BM_WatcherIdleFiveSeconds(benchmark::State& state) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    state.SkipWithError("pipe2 failed");
    return;
  }
  const bool hung_up = state.range(0) == 1;
  WakeupCounter counter;
  Wakeup wakeup(&counter);
  double cpu_ms = 0;
  {
    KeyboardWatcher watcher(fds[0], -1, wakeup);
    if (hung_up) {
      close(fds[1]);
      fds[1] = -1;
    }
    for (auto _ : state) {
      // Only this thread and the watcher run; this one sleeps on the condition variable.
      const double before = ProcessCpuMilliseconds();
      const bool key = wakeup.WaitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5),
                                        [&watcher] { return watcher.KeyWaiting(); });
      cpu_ms = ProcessCpuMilliseconds() - before;
      benchmark::DoNotOptimize(key);
    }
  }
  close(fds[0]);
  if (fds[1] >= 0) close(fds[1]);
  state.counters["cpu_ms"] = cpu_ms;
}
BENCHMARK(BM_WatcherIdleFiveSeconds)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace console
