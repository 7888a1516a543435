#include "tune/tune_player.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "errors/run_time_error.hpp"
#include "support/manual_tick_timer.hpp"
#include "support/recording_tone_generator.hpp"

namespace console {
namespace {

using support::BeginCall;
using support::EndAt;
using support::HaltCall;
using support::ToneAt;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class TunePlayerTest : public ::testing::Test {
 protected:
  // Every wait finds a request pending, and its poll lets one tick pass: the test runs the
  // whole melody on its own thread.
  WaitHooks TickingHooks() {
    return {[] { return true; },
            [this] {
              ++polls_;
              timer_.Advance(1);
            }};
  }

  Wakeup wakeup_;
  support::ManualTickTimer timer_;
  support::RecordingToneGenerator tone_;
  TunePlayer player_{tone_, wakeup_, timer_};
  int polls_ = 0;
};

TEST_F(TunePlayerTest, QuizMelodyReturnsDuringTheLastTickOfTheF) {
  player_.PlayTune("l8 B-EF2C", TickingHooks());
  EXPECT_EQ(timer_.NextTick(), 821u);  // ticks 0 to 820 have run, 1.41 s
  const auto progress = player_.Progress();
  EXPECT_EQ(progress.notes_waiting, 1u);  // the C
  EXPECT_EQ(progress.ticks_left, 1);
  EXPECT_TRUE(progress.running);

  player_.WaitUntilSilent(TickingHooks());
  EXPECT_EQ(timer_.NextTick(), 1045u);  // it ran out at tick 1044, 1.79 s
  EXPECT_FALSE(timer_.Ticking());
  EXPECT_FALSE(player_.Running());
  EXPECT_THAT(tone_.Calls(),
              ElementsAre(BeginCall(), ToneAt(0, 639), ToneAt(130, 0), ToneAt(148, 904),
                          ToneAt(278, 0), ToneAt(296, 854), ToneAt(821, 0), ToneAt(896, 1139),
                          ToneAt(1026, 0), EndAt(1044)));
  EXPECT_EQ(tone_.Starts().at(0), timer_.StartTime());
  EXPECT_EQ(player_.Music().length, 8);
}

// The condition holds during tick 820 only; a wait that looks only every 5 ticks must still end
// at its first look after it, not at the next time the condition holds.
TEST_F(TunePlayerTest, LateWakeStillEndsAtTheFirstLookAfterTheLastTickOfTheF) {
  player_.PlayTune("l8 B-EF2C", {[] { return true; }, [this] { timer_.Advance(5); }});
  EXPECT_EQ(timer_.NextTick(), 825u);
  EXPECT_EQ(player_.Progress().ticks_left, 75);  // the gap after the F has begun
}

class TunePlayerAtOnceTest : public TunePlayerTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(TunePlayerAtOnceTest, ReturnsBeforeTheFirstTick) {
  player_.PlayTune(GetParam(), TickingHooks());
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(timer_.NextTick(), 0u);
  EXPECT_TRUE(player_.Running());
  EXPECT_TRUE(timer_.Ticking());
}

INSTANTIATE_TEST_SUITE_P(OneNoteOrRest, TunePlayerAtOnceTest,
                         ::testing::Values("C", "N0", "P4", "c2.", "MB l8 B-EF2C"));

TEST_F(TunePlayerTest, OneNoteSoundsAfterTheReturn) {
  player_.PlayTune("C", TickingHooks());
  player_.WaitUntilSilent(TickingHooks());
  EXPECT_THAT(tone_.Calls(), ElementsAre(BeginCall(), ToneAt(0, 1139), ToneAt(262, 0), EndAt(299)));
}

TEST_F(TunePlayerTest, EmptyTextStartsNothing) {
  player_.PlayTune(" ", TickingHooks());
  player_.WaitUntilSilent(TickingHooks());
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(timer_.Starts(), 0);
  EXPECT_FALSE(player_.Running());
}

TEST_F(TunePlayerTest, BackgroundMelodyPlaysOnAndLaterTextIsAppended) {
  player_.PlayTune("MB T255 L64 ML C", TickingHooks());
  EXPECT_EQ(timer_.Advance(3), 3);
  player_.PlayTune("D", TickingHooks());  // still background
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(timer_.Starts(), 1);  // the same run of the player
  player_.WaitUntilSilent(TickingHooks());
  EXPECT_THAT(tone_.Calls(), ElementsAre(BeginCall(), ToneAt(0, 1139), ToneAt(7, 1015), EndAt(14)));
  EXPECT_EQ(polls_, 14 - 3 + 1);
}

TEST_F(TunePlayerTest, ThePlayerStartsAgainAfterRunningOut) {
  player_.PlayTune("MB T255 L64 ML C", TickingHooks());
  player_.WaitUntilSilent(TickingHooks());
  player_.PlayTune("E", TickingHooks());
  player_.WaitUntilSilent(TickingHooks());
  EXPECT_EQ(timer_.Starts(), 2);
  EXPECT_THAT(tone_.Calls(), ElementsAre(BeginCall(), ToneAt(0, 1139), EndAt(7), BeginCall(),
                                         ToneAt(0, 904), EndAt(7)));
}

TEST_F(TunePlayerTest, FullQueueWaitsForRoomAndLosesNothing) {
  std::string text = "MB T255 L64 ML";  // each note one entry of 7 ticks
  for (int i = 0; i < 25; ++i) text += "CD";
  std::size_t waiting_at_first_poll = 0;
  int starts_at_first_poll = -1;
  WaitHooks hooks{[] { return true; },
                  [&] {
                    if (polls_++ == 0) {
                      waiting_at_first_poll = player_.Progress().notes_waiting;
                      starts_at_first_poll = timer_.Starts();
                    }
                    timer_.Advance(1);
                  }};
  player_.PlayTune(text, hooks);
  EXPECT_EQ(waiting_at_first_poll, NoteQueue::kCapacity);
  EXPECT_EQ(starts_at_first_poll, 1);  // started by the full queue, before the text was read
  // The 12 entries that did not fit went in as the player took entries 1 to 12.
  EXPECT_EQ(timer_.NextTick(), 11u * 7 + 1);
  EXPECT_EQ(player_.Progress().notes_waiting, NoteQueue::kCapacity);

  player_.WaitUntilSilent(hooks);
  std::vector<support::ToneCall> expected{BeginCall()};
  for (int i = 0; i < 50; ++i) expected.push_back(ToneAt(i * 7u, i % 2 == 0 ? 1139 : 1015));
  expected.push_back(EndAt(350));
  EXPECT_THAT(tone_.Calls(), ElementsAreArray(expected));
}

TEST_F(TunePlayerTest, StopSilencesAndDropsTheQueue) {
  player_.PlayTune("MB l8 B-EF2C", TickingHooks());
  EXPECT_EQ(timer_.Advance(200), 200);
  player_.Stop();
  EXPECT_FALSE(player_.Running());
  EXPECT_FALSE(timer_.Ticking());
  const auto progress = player_.Progress();
  EXPECT_EQ(progress.notes_waiting, 0u);
  EXPECT_EQ(progress.ticks_left, 0);
  EXPECT_EQ(tone_.Calls().back(), HaltCall());
  player_.WaitUntilSilent(TickingHooks());
  EXPECT_EQ(polls_, 0);

  player_.PlayTune("C", TickingHooks());  // starts afresh, in the state the melody left
  EXPECT_EQ(timer_.Starts(), 2);
  EXPECT_EQ(timer_.Advance(1), 1);
  EXPECT_EQ(tone_.Calls().back(), ToneAt(0, 1139));
  EXPECT_EQ(player_.Progress().ticks_left, 130);  // L8 still in force
}

TEST_F(TunePlayerTest, ExceptionFromThePollLeavesTheQueueForStop) {
  WaitHooks hooks{[] { return true; },
                  [&] {
                    timer_.Advance(1);
                    if (++polls_ == 10) throw UserBreak{};
                  }};
  EXPECT_THROW(player_.PlayTune("l8 B-EF2C", hooks), UserBreak);
  auto progress = player_.Progress();
  EXPECT_TRUE(progress.running);
  EXPECT_EQ(progress.notes_waiting, 3u);
  EXPECT_GT(progress.ticks_left, 1);  // the B-flat is sounding
  player_.Stop();
  progress = player_.Progress();
  EXPECT_FALSE(progress.running);
  EXPECT_EQ(progress.notes_waiting, 0u);
  EXPECT_EQ(tone_.Calls().back(), HaltCall());
}

TEST_F(TunePlayerTest, ErrorInTheTextLeavesWhatWasQueuedUnplayed) {
  EXPECT_THROW(player_.PlayTune("C D X E", TickingHooks()), RunTimeError);
  EXPECT_EQ(timer_.Starts(), 0);  // the text was never read to its end
  EXPECT_EQ(player_.Progress().notes_waiting, 2u);
  player_.Stop();
  EXPECT_EQ(player_.Progress().notes_waiting, 0u);
  EXPECT_THAT(tone_.Calls(), ElementsAre(HaltCall()));
}

// The program's flow sleeps on the Wakeup while another thread lets the ticks pass: each change
// the wait looks at must wake it, and a request in between is polled once.
TEST_F(TunePlayerTest, WaitSleepsOnTheWakeupAndPollsARequest) {
  std::atomic<bool> request{false};
  std::atomic<bool> returned{false};
  WaitHooks hooks{[&] { return request.load(); },
                  [&] {
                    ++polls_;
                    request.store(false);
                    wakeup_.Notify();
                  }};
  std::thread ticks([&] {
    timer_.WaitUntilTicking();
    for (int tick = 0; tick <= 820; ++tick) {
      EXPECT_FALSE(returned.load()) << "returned before tick " << tick;
      if (tick == 100) {
        request.store(true);
        wakeup_.Notify();
        wakeup_.WaitFor([&] { return !request.load(); });  // the melody goes on once polled
      }
      timer_.Advance(1);
    }
  });
  player_.PlayTune("l8 B-EF2C", hooks);
  returned.store(true);
  ticks.join();
  EXPECT_EQ(timer_.NextTick(), 821u);
  EXPECT_EQ(polls_, 1);

  std::thread rest([&] {
    while (timer_.Advance(1) == 1) {
    }
  });
  player_.WaitUntilSilent(hooks);
  rest.join();
  EXPECT_EQ(timer_.NextTick(), 1045u);
}

}  // namespace
}  // namespace console
