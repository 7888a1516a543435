// The quiz melody on the real clock: when PlayTune returns and when the melody ends, against
// 820 and 1044 ticks (1.4074 s and 1.7919 s), and the processor time the playing costs.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "audio/alsa_tone_output.hpp"
#include "audio/thread_tick_timer.hpp"
#include "tune/square_wave.hpp"
#include "tune/tick_timer.hpp"
#include "tune/tune_player.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// User plus system time of the whole process, so work done on other threads counts as well as the
// caller's; only differences between two calls are of use.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Takes its own copy because sorting reorders it. Needs at least one value; of seven, index 3 is
// the middle one, and an even count gives the upper of the two middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The sign is dropped: -3 and 2 give 3, so early and late count alike.
double WorstAbs(const std::vector<double>& values) {
  double worst = 0;
  for (double v : values) worst = std::max(worst, std::abs(v));
  return worst;
}

void BM_QuizMelodyOnTheRealClock(benchmark::State& state) {
  const double expected_return = Seconds(console::TickOffset(820));
  const double expected_end = Seconds(console::TickOffset(1044));
  std::vector<double> return_ms, end_ms;
  double cpu = 0, wall = 0, worst_lateness_ms = 0, recoveries = 0;
  for (auto _ : state) {
    // Built afresh each round, before either clock is read, so setup stays out of the figures. The
    // player is declared last and so destroyed first, before what it was given.
    console::Wakeup wakeup;
    console::ThreadTickTimer timer;
    console::AlsaToneOutput output("null");  // the whole sound path, without a sound card
    console::TunePlayer player(output, wakeup, timer);
    const double cpu_before = CpuSeconds();
    const auto start = Clock::now();
    player.PlayTune("l8 B-EF2C", {});
    const auto returned = Clock::now();
    player.WaitUntilSilent({});
    const auto ended = Clock::now();
    output.Flush();
    cpu += CpuSeconds() - cpu_before;
    wall += Seconds(ended - start);
    // Positive is late, negative early: a return 1.4084 s after the start gives about +1 ms.
    return_ms.push_back((Seconds(returned - start) - expected_return) * 1e3);
    end_ms.push_back((Seconds(ended - start) - expected_end) * 1e3);
    const auto stats = output.Stats();
    worst_lateness_ms =
        std::max(worst_lateness_ms, static_cast<double>(stats.worst_lateness.count()) / 1e6);
    // Summed over all rounds, whereas the lateness above keeps the single worst.
    recoveries += static_cast<double>(stats.recoveries);
  }
  state.counters["return_err_median_ms"] = Median(return_ms);
  state.counters["return_err_worst_ms"] = WorstAbs(return_ms);
  state.counters["end_err_median_ms"] = Median(end_ms);
  state.counters["end_err_worst_ms"] = WorstAbs(end_ms);
  // A ratio of totals over all rounds; 100 means one core kept fully busy.
  state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
  // Computed from constants, not measured; the leading 1e3 makes the division floating-point.
  state.counters["tick_to_sound_ms"] =
      1e3 * console::AlsaToneOutput::kLeadFrames / console::kSampleRate;
  state.counters["write_lateness_worst_ms"] = worst_lateness_ms;
  state.counters["device_recoveries"] = recoveries;
}
// Mostly waiting, hence real time; seven rounds take about 12.5 s.
BENCHMARK(BM_QuizMelodyOnTheRealClock)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SquareWaveRender(benchmark::State& state) {
  console::SquareWave wave;
  wave.Change(0, 854);
  std::array<std::int16_t, console::AlsaToneOutput::kPeriodFrames> period{};
  for (auto _ : state) {
    wave.Render(period);
    benchmark::DoNotOptimize(period.data());
  }
  // One item is one sample, so the rate reads as samples per second.
  state.SetItemsProcessed(state.iterations() * period.size());
}
BENCHMARK(BM_SquareWaveRender);

}  // namespace
