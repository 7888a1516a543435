// The player on its real threads: the steady-clock timer and the ALSA output writing a file.
// Short runs of real time, also for the thread sanitizer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/alsa_tone_output.hpp"
#include "console/square_wave.hpp"
#include "console/thread_tick_timer.hpp"
#include "console/tune_player.hpp"
#include "support/recording_tone_generator.hpp"
#include "support/wav_samples.hpp"

namespace console {
namespace {

using support::BeginCall;
using support::EndAt;
using support::ToneAt;
using ::testing::ElementsAre;

// The tick function returns the number of the next tick it wants, or nullopt to end the ticking.
// An even tick asks for three further on and an odd one for the next, which gives 0, 3, 4, 7, 8.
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
    // A tick may come late on a busy machine, so the test checks only that none comes before its
    // due time.
    early |= std::chrono::steady_clock::now() < start + TickOffset(tick);
    ticks.push_back(tick);
    finished = tick == 8;
    if (finished) done.notify_all();
    return finished ? std::nullopt : std::optional<std::uint64_t>(tick + (tick % 2 ? 1 : 3));
  });
  {
    std::unique_lock lock(mutex);
    // The predicate covers the case where the last tick has already run before this wait begins.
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
  // The timer does not pause at 1000, so last may be well past it when this thread gets the mutex;
  // hence >= and not ==.
  reached.wait(lock, [&] { return last >= 1000; });
  // A tick in progress needs the mutex to finish, so it must be free while Stop is called.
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
  // Each tick number is the sum of the durations before it: 130 of tone and 18 of gap lead to 148,
  // and the F from 296 lasts 525 and ends at 821. Fast forward changes the pace, not these
  // numbers.
  EXPECT_THAT(tone.Calls(),
              ElementsAre(BeginCall(), ToneAt(0, 639), ToneAt(130, 0), ToneAt(148, 904),
                          ToneAt(278, 0), ToneAt(296, 854), ToneAt(821, 0), ToneAt(896, 1139),
                          ToneAt(1026, 0), EndAt(1044)));
}

// The whole path on real time: the melody's samples in the file follow its ticks, while another
// thread keeps raising requests that the waits poll.
TEST(RealClockPlayerTest, PlaysAShortMelodyIntoAFile) {
  // The process id keeps test processes running at the same time from writing to the same file.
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
                          // The requesting thread sleeps until its request is cleared, so clearing
                          // it has to be followed by a notification.
                          wakeup.Notify();
                        }};
  {
    // Leaving this block destroys the player first, then the output and the timer, all before the
    // file is read.
    ThreadTickTimer timer;
    AlsaToneOutput output("file:'" + path + "',wav");
    TunePlayer player(output, wakeup, timer);
    std::thread requests([&] {
      for (int i = 0; i < 5 && !finished.load(); ++i) {
        request.store(true);
        wakeup.Notify();
        // Once the melody is over nobody polls any more, so finished must end this wait too.
        wakeup.WaitFor([&] { return !request.load() || finished.load(); });
      }
    });
    // 23 steps a note: 30 ticks of tone and 3 of gap each.
    player.PlayTune("T255 L16 CDEG", hooks);
    // PlayTune returns while the last note is still to be heard.
    EXPECT_TRUE(player.Running());
    player.WaitUntilSilent(hooks);
    // The flag is set before the notification and the join; a requesting thread asleep on an
    // unanswered request would otherwise never end.
    finished.store(true);
    wakeup.Notify();
    requests.join();
    output.Flush();
    EXPECT_EQ(output.Stats().recoveries, 0u);
  }
  // How many of the five requests are polled depends on timing, so no exact count is expected.
  EXPECT_GE(polls.load(), 1);
  const auto samples = support::ReadWavSamples(path);
  std::remove(path.c_str());
  // Tick 0 lies this many frames into the file, so every position below is shifted by it.
  const std::size_t lead = AlsaToneOutput::kLeadFrames;
  ASSERT_GE(samples.size(), lead + SampleOfTick(132));
  const double hertz[] = {1193180.0 / 1139, 1193180.0 / 1015, 1193180.0 / 904, 1193180.0 / 760};
  for (int note = 0; note < 4; ++note) {
    // Each note takes 33 ticks: the second sounds from tick 33 to 63 and is silent until 66.
    const std::size_t from = lead + SampleOfTick(33 * note),
                      to = lead + SampleOfTick(33 * note + 30);
    SCOPED_TRACE(note);
    EXPECT_EQ(samples[from], SquareWave::kAmplitude);
    EXPECT_NEAR(support::RisingEdges(samples, from, to), hertz[note] * (to - from) / kSampleRate,
                1.0);
    for (std::size_t i = to; i < lead + SampleOfTick(33 * note + 33); ++i) ASSERT_EQ(samples[i], 0);
  }
}

}  // namespace
}  // namespace console
