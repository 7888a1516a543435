// The player on its real threads: the steady-clock timer and the ALSA output writing a file.
// Short runs of real time, also for the thread sanitizer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/alsa_tone_output.hpp"
#include "audio/thread_tick_timer.hpp"
#include "support/recording_tone_generator.hpp"
#include "support/wav_samples.hpp"
#include "tune/square_wave.hpp"
#include "tune/tune_player.hpp"

namespace console {
namespace {

using support::BeginCall;
using support::EndAt;
using support::ToneAt;
using ::testing::ElementsAre;

TEST(ThreadTickTimerTest, TicksInOrderNeverBeforeTheirTimeUntilTheFunctionSaysStop) {
  ThreadTickTimer timer;
  std::mutex mutex;
  std::condition_variable done;
  std::vector<std::uint64_t> ticks;
  bool early = false;
  bool finished = false;
  const auto start = timer.Now();
  timer.Start(start, [&](std::uint64_t tick) {
    std::lock_guard lock(mutex);
    early |= std::chrono::steady_clock::now() < start + TickOffset(tick);
    ticks.push_back(tick);
    finished = tick == 8;
    if (finished) done.notify_all();
    return finished ? std::nullopt : std::optional<std::uint64_t>(tick + (tick % 2 ? 1 : 3));
  });
  {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
  }
  timer.Stop();
  EXPECT_THAT(ticks, ElementsAre(0, 3, 4, 7, 8));
  EXPECT_FALSE(early);
}

TEST(ThreadTickTimerTest, StopEndsTheTickingAndNoTickRunsAfterIt) {
  ThreadTickTimer timer(TickPace::FastForward);
  std::mutex mutex;
  std::condition_variable reached;
  bool inside = false;
  std::uint64_t last = 0;
  timer.Start(timer.Now(), [&](std::uint64_t tick) {
    std::lock_guard lock(mutex);
    inside = true;
    last = tick;
    if (tick == 1000) reached.notify_all();
    inside = false;
    return tick + 1;  // never ends by itself
  });
  std::unique_lock lock(mutex);
  reached.wait(lock, [&] { return last >= 1000; });
  lock.unlock();
  timer.Stop();
  lock.lock();
  EXPECT_FALSE(inside);
  const auto stopped_at = last;
  lock.unlock();
  timer.Stop();
  lock.lock();
  EXPECT_EQ(last, stopped_at);
}

TEST(FastForwardPlayerTest, KeepsTheTicksOfTheMelody) {
  Wakeup wakeup;
  ThreadTickTimer timer(TickPace::FastForward);
  support::RecordingToneGenerator tone;
  TunePlayer player(tone, wakeup, timer);
  player.PlayTune("l8 B-EF2C", {});
  player.WaitUntilSilent({});
  EXPECT_THAT(tone.Calls(),
              ElementsAre(BeginCall(), ToneAt(0, 639), ToneAt(130, 0), ToneAt(148, 904),
                          ToneAt(278, 0), ToneAt(296, 854), ToneAt(821, 0), ToneAt(896, 1139),
                          ToneAt(1026, 0), EndAt(1044)));
}

// Samples per period of the tone of a divisor of the 1193180 Hz clock.
double PeriodInSamples(std::uint16_t divisor) {
  return static_cast<double>(kSampleRate) * divisor / 1193180.0;
}

// A run of rising edges whose spacing is the period of one of the expected tones.
struct Stretch {
  std::size_t divisor_index = 0;
  std::size_t first_edge = 0;
  std::size_t last_edge = 0;
  std::size_t periods = 0;
  double MeanPeriod() const {
    return static_cast<double>(last_edge - first_edge) / static_cast<double>(periods);
  }
};

// The stretches of at least 10 periods, in order: each spacing between two rising edges is
// taken for the tone whose period it matches within a sample and a half (the periods of the
// tones differ by more than four samples); the spacings across a tone change or a gap match
// none and end a stretch.
std::vector<Stretch> ToneStretches(const std::vector<std::int16_t>& samples,
                                   const std::vector<std::uint16_t>& divisors) {
  std::vector<std::size_t> edges;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] > 0) edges.push_back(i);
  }
  std::vector<Stretch> stretches;
  std::optional<Stretch> current;
  auto close = [&] {
    if (current && current->periods >= 10) stretches.push_back(*current);
    current.reset();
  };
  for (std::size_t e = 1; e < edges.size(); ++e) {
    const double spacing = static_cast<double>(edges[e] - edges[e - 1]);
    std::optional<std::size_t> match;
    for (std::size_t d = 0; d < divisors.size(); ++d) {
      if (std::abs(spacing - PeriodInSamples(divisors[d])) <= 1.5) match = d;
    }
    if (current && (!match || *match != current->divisor_index)) close();
    if (!match) continue;
    if (!current) current = Stretch{*match, edges[e - 1], edges[e - 1], 0};
    current->last_edge = edges[e];
    ++current->periods;
  }
  close();
  return stretches;
}

// The whole path on real time: the melody's samples in the file follow its ticks, while another
// thread keeps raising requests that the waits poll.
TEST(RealClockPlayerTest, PlaysAShortMelodyIntoAFile) {
  const std::string path =
      ::testing::TempDir() + "tune_real_clock_" + std::to_string(getpid()) + ".wav";
  std::remove(path.c_str());
  Wakeup wakeup;
  std::atomic<bool> request{false};
  std::atomic<bool> finished{false};
  std::atomic<int> polls{0};
  const WaitHooks hooks{[&] { return request.load(); },
                        [&] {
                          ++polls;
                          request.store(false);
                          wakeup.Notify();
                        }};
  {
    ThreadTickTimer timer;
    AlsaToneOutput output("file:'" + path + "',wav");
    TunePlayer player(output, wakeup, timer);
    std::thread requests([&] {
      for (int i = 0; i < 5 && !finished.load(); ++i) {
        request.store(true);
        wakeup.Notify();
        wakeup.WaitFor([&] { return !request.load() || finished.load(); });
      }
    });
    // 23 steps a note: 30 ticks of tone and 3 of gap each.
    player.PlayTune("T255 L16 CDEG", hooks);
    EXPECT_TRUE(player.Running());
    player.WaitUntilSilent(hooks);
    finished.store(true);
    wakeup.Notify();
    requests.join();
    output.Flush();
    EXPECT_EQ(output.Stats().recoveries, 0u);
  }
  EXPECT_GE(polls.load(), 1);
  const auto samples = support::ReadWavSamples(path);
  std::remove(path.c_str());
  const std::size_t lead = AlsaToneOutput::kLeadFrames;
  ASSERT_GE(samples.size(), lead + SampleOfTick(132));
  for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(samples[i], 0) << "the lead is silence";

  // A tone change lands on its tick only when the player's call is there before its samples are
  // rendered; on a loaded machine a call can come a few milliseconds late, so a note may start
  // or stop a little late and a gap may shrink. What holds on any clock: the four tones sound
  // in order, each at its frequency for most of its 30 ticks, and the melody ends in silence.
  const std::vector<std::uint16_t> divisors = {1139, 1015, 904, 760};
  const std::vector<Stretch> stretches = ToneStretches(samples, divisors);
  ASSERT_EQ(stretches.size(), divisors.size());
  for (std::size_t note = 0; note < divisors.size(); ++note) {
    SCOPED_TRACE(note);
    const double period = PeriodInSamples(divisors[note]);
    EXPECT_EQ(stretches[note].divisor_index, note);
    EXPECT_NEAR(stretches[note].MeanPeriod(), period, period * 0.005);
    // Nominally 30 ticks; a late start or an early next note takes a few ticks off.
    EXPECT_GE(static_cast<double>(stretches[note].last_edge - stretches[note].first_edge),
              0.5 * static_cast<double>(SampleOfTick(30)));
    if (note > 0) {
      EXPECT_GT(stretches[note].first_edge, stretches[note - 1].last_edge);
    }
  }
  const std::size_t sound_end =
      stretches.back().last_edge + static_cast<std::size_t>(PeriodInSamples(divisors.back())) + 1;
  ASSERT_LT(sound_end, samples.size());
  for (std::size_t i = sound_end; i < samples.size(); ++i) {
    ASSERT_EQ(samples[i], 0) << "at sample " << i << " of " << samples.size();
  }
}

}  // namespace
}  // namespace console
