// A console program on a pseudo-terminal: the processor time it uses while it waits for a key,
// and how soon a typed key's echo comes back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_session.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;

const std::string kProbe = std::string(WORDGAMES_BIN_DIR) + "/runtime_probe";

// Processor time of every thread of a process, in nanoseconds.
long long ProcessCpuNanoseconds(pid_t pid) {
  long long total = 0;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long on_cpu = 0;
    if (schedstat >> on_cpu) total += on_cpu;
  }
  return total;
}

PtySession::Options ReaderOptions() {
  return {.argv = {kProbe, "text"}, .columns = 80, .rows = 25, .environment = {"LC_ALL=C.UTF-8"}};
}

void BM_CpuWhileWaitingFiveSecondsForAKey(benchmark::State& state) {
  double cpu_ms = 0;
  double cpu_ms_before = 0;  // what the program used to start and draw: shows the clock runs
  for (auto _ : state) {
    PtySession pty(ReaderOptions());
    if (!pty.ReadUntilContains("Name?", 10s)) {
      state.SkipWithError("the program never asked");
      return;
    }
    pty.ReadUntil([] { return false; }, 200ms);  // let the first paint settle
    const long long before = ProcessCpuNanoseconds(pty.Pid());
    cpu_ms_before = static_cast<double>(before) / 1e6;
    std::this_thread::sleep_for(5s);
    const long long after = ProcessCpuNanoseconds(pty.Pid());
    cpu_ms = static_cast<double>(after - before) / 1e6;
    pty.Write("\x03");
  }
  state.counters["cpu_ms_per_5s_wait"] = cpu_ms;
  state.counters["cpu_ms_to_first_prompt"] = cpu_ms_before;
}
BENCHMARK(BM_CpuWhileWaitingFiveSecondsForAKey)->Iterations(1)->Unit(benchmark::kSecond);

void BM_KeyEchoLatency(benchmark::State& state) {
  PtySession pty(ReaderOptions());
  if (!pty.ReadUntilContains("Name?", 10s)) {
    state.SkipWithError("the program never asked");
    return;
  }
  pty.ReadUntil([] { return false; }, 200ms);
  std::vector<double> latencies_us;
  bool type_letter = true;
  for (auto _ : state) {
    const std::size_t before = pty.Output().size();
    const auto start = std::chrono::steady_clock::now();
    pty.Write(type_letter ? "x" : "\x7f");  // a letter, then Backspace: the line stays short
    pty.ReadUntil([&] { return pty.Output().size() > before; }, 1s);
    latencies_us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    type_letter = !type_letter;
  }
  std::sort(latencies_us.begin(), latencies_us.end());
  state.counters["median_us"] = latencies_us[latencies_us.size() / 2];
  state.counters["p99_us"] = latencies_us[latencies_us.size() * 99 / 100];
  pty.Write("\x03");
}
BENCHMARK(BM_KeyEchoLatency)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
