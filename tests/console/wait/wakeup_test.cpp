/*
 * Checks whom a Notify rouses: the optional signal behind a descriptor, a thread asleep in a wait,
 * or a flow that sleeps through its host. A timed wait gives true once its condition holds and
 * false at its deadline; a sleep that ends early is just a reason to look again. The fakes count
 * their calls, so a missing wake-up and a surplus one both show.
 */
#include "wait/wakeup.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "wait/wakeup_channels.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;

class CountingSignal final : public WakeupSignal {
 public:
  void Raise() override { ++raised; }
  int Fd() const override { return 42; }
  std::atomic<int> raised{0};
};

TEST(Wakeup, EveryNotifyRaisesTheSignal) {
  CountingSignal signal;
  Wakeup wakeup(&signal);
  EXPECT_EQ(wakeup.Fd(), 42);
  wakeup.Notify();
  EXPECT_EQ(signal.raised, 1);
  std::thread([&] { wakeup.Notify(); }).join();
  EXPECT_EQ(signal.raised, 2);
}

TEST(Wakeup, WithoutASignalThereIsNoDescriptor) {
  Wakeup wakeup;
  EXPECT_EQ(wakeup.Fd(), -1);
  wakeup.Notify();
}

// The waiter's own change needs no wake-up through the descriptor; another thread's still
// raises it, and a sleep on the condition still ends for either.
TEST(Wakeup, TheAwakeWaitersOwnNotifyLeavesTheSignalAlone) {
  CountingSignal signal;
  Wakeup wakeup(&signal);
  {
    // The guard covers the thread that made it, for its own scope: this thread's Notify leaves the
    // count at 0, while the one from another thread raises it to 1.
    const Wakeup::AwakeWaiter awake(wakeup);
    wakeup.Notify();
    EXPECT_EQ(signal.raised, 0);
    std::thread([&] { wakeup.Notify(); }).join();
    EXPECT_EQ(signal.raised, 1);
  }
  wakeup.Notify();
  EXPECT_EQ(signal.raised, 2) << "once awake no more, the thread notifies as any";

  std::atomic<bool> done{false};
  std::thread waiter([&] {
    EXPECT_TRUE(
        wakeup.WaitUntil(std::chrono::steady_clock::now() + 10s, [&] { return done.load(); }));
  });
  // Gives the waiter time to fall asleep, so that the Notify below has a sleeper to wake; the 10 s
  // deadline keeps a lost wake-up from hanging the test.
  std::this_thread::sleep_for(20ms);
  {
    const Wakeup::AwakeWaiter awake(wakeup);
    done = true;
    wakeup.Notify();
  }
  waiter.join();
}

// A flow that sleeps through its host: here the sleeper runs what the host's callbacks would,
// one at a time, and the wait goes on until what it waits for holds.
class ScriptedSleeper final : public FlowSleeper {
 public:
  void Sleep(std::optional<std::chrono::steady_clock::time_point> deadline) override {
    ++sleeps;
    last_deadline = deadline;
    if (on_sleep) on_sleep();
  }
  void Wake() override { ++wakes; }
  std::function<void()> on_sleep;
  int sleeps = 0;
  int wakes = 0;
  std::optional<std::chrono::steady_clock::time_point> last_deadline;
};

// Each sleep runs one callback, taking the count from 3 to 2, 1 and 0; the wait must sleep again
// after the first two, although each of them notified.
TEST(Wakeup, AFlowSleeperSleepsUntilTheConditionHolds) {
  ScriptedSleeper sleeper;
  Wakeup wakeup(nullptr, &sleeper);
  int callbacks_left = 3;
  sleeper.on_sleep = [&] {
    --callbacks_left;
    wakeup.Notify();
  };
  wakeup.WaitFor([&] { return callbacks_left == 0; });
  EXPECT_EQ(sleeper.sleeps, 3);
  EXPECT_EQ(sleeper.wakes, 3);
  EXPECT_FALSE(sleeper.last_deadline.has_value());
}

TEST(Wakeup, AFlowSleeperGivesUpAtTheDeadline) {
  ScriptedSleeper sleeper;
  Wakeup wakeup(nullptr, &sleeper);
  const auto deadline = std::chrono::steady_clock::now() + 30ms;
  // Returns well before the 30 ms are over, so the wait has to sleep several times and pass the
  // same deadline on.
  sleeper.on_sleep = [] { std::this_thread::sleep_for(10ms); };
  EXPECT_FALSE(wakeup.WaitUntil(deadline, [] { return false; }));
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
  ASSERT_TRUE(sleeper.last_deadline.has_value());
  EXPECT_EQ(*sleeper.last_deadline, deadline);

  sleeper.sleeps = 0;
  bool ready = false;
  // Nothing notifies here: the wait must look at its condition after each return from Sleep, and
  // so ends after one.
  sleeper.on_sleep = [&] { ready = true; };
  EXPECT_TRUE(wakeup.WaitUntil(std::chrono::steady_clock::now() + 10s, [&] { return ready; }));
  EXPECT_EQ(sleeper.sleeps, 1);
}

}  // namespace
}  // namespace console
