// A whole game with its input from a file and its output to /dev/null, against /bin/true and
// against the minimal ncurses program reading one line the same way: wall time from fork to
// reaped, page faults and peak memory, the three interleaved run by run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "program_figures.hpp"

namespace {

struct Runs {
  std::vector<double> wall_us;
  std::vector<double> minor_faults;
  std::vector<double> peak_kb;
};

// Runs argv with standard input from `input`, output and errors to /dev/null, and no
// controlling terminal, as a redirected run from a script would.
bool RunOnce(const std::vector<std::string>& argv, const std::string& input, Runs& runs) {
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  char term[] = "TERM=xterm-256color";
  char locale[] = "LC_ALL=C.UTF-8";
  char* environment[] = {term, locale, nullptr};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execve(arguments[0], arguments.data(), environment);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return false;
  runs.wall_us.push_back(
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  runs.minor_faults.push_back(static_cast<double>(usage.ru_minflt));
  runs.peak_kb.push_back(static_cast<double>(usage.ru_maxrss));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FileWith(const std::string& text) {
  char path[] = "/tmp/wordgames-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "";
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) path[0] = 0;
  close(fd);
  return path;
}

void BM_RedirectedGameAgainstTrue(benchmark::State& state) {
  std::string answers;
  for (const std::string& line : bench::MotoradLines()) answers += line;
  const std::string game_input = FileWith(answers);
  const std::string name_input = FileWith("Ann\n");
  const std::array<std::vector<std::string>, 3> programs = {
      std::vector<std::string>{"/bin/true"},
      std::vector<std::string>{bench::GameProgram("motorad")},
      std::vector<std::string>{bench::CursesPeer()}};
  std::array<Runs, 3> runs;
  for (auto _ : state) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      if (!RunOnce(programs[i], i == 1 ? game_input : name_input, runs[i])) {
        state.SkipWithError(("did not run to its end: " + programs[i][0]).c_str());
        break;
      }
    }
  }
  std::remove(game_input.c_str());
  std::remove(name_input.c_str());
  const double true_us = bench::Median(runs[0].wall_us);
  state.counters["true_us"] = true_us;
  state.counters["game_us"] = bench::Median(runs[1].wall_us);
  state.counters["curses_us"] = bench::Median(runs[2].wall_us);
  state.counters["game_vs_true"] = bench::Median(runs[1].wall_us) / true_us;
  state.counters["curses_vs_true"] = bench::Median(runs[2].wall_us) / true_us;
  state.counters["game_faults"] = bench::Median(runs[1].minor_faults);
  state.counters["curses_faults"] = bench::Median(runs[2].minor_faults);
  state.counters["game_rss_mb"] = bench::Median(runs[1].peak_kb) / 1024.0;
  state.counters["curses_rss_mb"] = bench::Median(runs[2].peak_kb) / 1024.0;
}
BENCHMARK(BM_RedirectedGameAgainstTrue)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
