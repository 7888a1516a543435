/*
 * Checks that a notify through Wakeup shows up as a readable descriptor of the WakeupCounter it
 * was given. Readable looks without taking anything, and Empty reads the count so that the next
 * notify can be seen afresh.
 */
#include "process/wakeup_counter.hpp"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "wait/wakeup.hpp"

namespace console {
namespace {

bool Readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) == 1;
}

void Empty(int fd) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = read(fd, &count, sizeof count);
}

TEST(WakeupCounter, EveryNotifyMakesTheDescriptorReadable) {
  WakeupCounter counter;
  Wakeup wakeup(&counter);
  ASSERT_GE(wakeup.Fd(), 0);
  EXPECT_EQ(wakeup.Fd(), counter.Fd());
  EXPECT_FALSE(Readable(wakeup.Fd()));
  wakeup.Notify();
  EXPECT_TRUE(Readable(wakeup.Fd()));
  Empty(wakeup.Fd());
  EXPECT_FALSE(Readable(wakeup.Fd()));
  // The join makes sure the notify has happened before the descriptor is checked.
  std::thread([&] { wakeup.Notify(); }).join();
  EXPECT_TRUE(Readable(wakeup.Fd()));
}

TEST(WakeupCounter, TheAwakeWaitersOwnNotifyLeavesTheDescriptorAlone) {
  WakeupCounter counter;
  Wakeup wakeup(&counter);
  {
    // Lives only to the end of this block, so the later notify counts again.
    const Wakeup::AwakeWaiter awake(wakeup);
    wakeup.Notify();
    EXPECT_FALSE(Readable(wakeup.Fd()));
  }
  wakeup.Notify();
  EXPECT_TRUE(Readable(wakeup.Fd()));
}

}  // namespace
}  // namespace console
