/*
 * Checks the two ways a Wakeup reaches a waiter: a descriptor that can be polled and a sleep on a
 * condition. While an AwakeWaiter exists, notifications from its own thread leave the descriptor
 * alone, but those of other threads still make it readable.
 */
#include "wait/wakeup.hpp"

#include <poll.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace console {
namespace {

using namespace std::chrono_literals;

// The zero timeout makes poll answer at once, and nothing is read, so the descriptor stays as it
// was.
bool Readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) == 1;
}

// Takes the pending notification out, so that the next check sees the effect of a later Notify
// alone.
void Empty(int fd) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = read(fd, &count, sizeof count);
}

TEST(Wakeup, EveryNotifyMakesTheDescriptorReadable) {
  Wakeup wakeup;
  ASSERT_GE(wakeup.Fd(), 0);
  EXPECT_FALSE(Readable(wakeup.Fd()));
  wakeup.Notify();
  EXPECT_TRUE(Readable(wakeup.Fd()));
  Empty(wakeup.Fd());
  std::thread([&] { wakeup.Notify(); }).join();
  EXPECT_TRUE(Readable(wakeup.Fd()));
}

// The waiter's own change needs no wake-up through the descriptor; another thread's still
// makes it readable, and a sleep on the condition still ends for either.
TEST(Wakeup, TheAwakeWaitersOwnNotifyLeavesTheDescriptorAlone) {
  Wakeup wakeup;
  {
    const Wakeup::AwakeWaiter awake(wakeup);
    wakeup.Notify();
    EXPECT_FALSE(Readable(wakeup.Fd()));
    std::thread([&] { wakeup.Notify(); }).join();
    EXPECT_TRUE(Readable(wakeup.Fd()));
    Empty(wakeup.Fd());
  }
  wakeup.Notify();
  EXPECT_TRUE(Readable(wakeup.Fd())) << "once awake no more, the thread notifies as any";
  Empty(wakeup.Fd());

  std::atomic<bool> done{false};
  std::thread waiter([&] {
    EXPECT_TRUE(
        wakeup.WaitUntil(std::chrono::steady_clock::now() + 10s, [&] { return done.load(); }));
  });
  // Gives the waiter time to fall asleep, so that the notification has a sleeper to wake.
  std::this_thread::sleep_for(20ms);
  {
    const Wakeup::AwakeWaiter awake(wakeup);
    done = true;
    wakeup.Notify();
  }
  waiter.join();
}

}  // namespace
}  // namespace console
