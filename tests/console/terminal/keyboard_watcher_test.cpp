#include "terminal/keyboard_watcher.hpp"
#include "process/wakeup_counter.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "support/key_event_print.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Bounds every wait so that a broken watcher fails the test instead of hanging it.
constexpr auto kPatience = 10s;

class Pipe {
 public:
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2 failed";
    read_ = fds[0];
    write_ = fds[1];
  }
  ~Pipe() {
    CloseWriteEnd();
    close(read_);
  }

  int ReadEnd() const { return read_; }
  void Write(std::string_view bytes) {
    ASSERT_EQ(write(write_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriteEnd() {
    if (write_ >= 0) close(write_);
    write_ = -1;
  }
  // What is left unread, without waiting.
  std::string Unread() {
    fcntl(read_, F_SETFL, fcntl(read_, F_GETFL) | O_NONBLOCK);
    std::string left;
    char buffer[64];
    ssize_t n;
    while ((n = read(read_, buffer, sizeof buffer)) > 0) left.append(buffer, n);
    return left;
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

class KeyboardWatcherTest : public ::testing::Test {
 protected:
  std::vector<KeyEvent> WaitForKeys(std::size_t count) {
    std::vector<KeyEvent> keys;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (keys.size() < count &&
           wakeup_.WaitUntil(deadline, [this] { return watcher_->KeyWaiting(); })) {
      while (auto key = watcher_->TakeKey()) keys.push_back(*key);
    }
    return keys;
  }

  bool WaitForRequest(bool (KeyRequests::*flag)() const) {
    return wakeup_.WaitUntil(std::chrono::steady_clock::now() + kPatience,
                             [&] { return (watcher_->Requests().*flag)(); });
  }

  Pipe terminal_;
  Pipe resize_;
  WakeupCounter counter_;
  Wakeup wakeup_{&counter_};
  std::unique_ptr<KeyboardWatcher> watcher_ =
      std::make_unique<KeyboardWatcher>(terminal_.ReadEnd(), resize_.ReadEnd(), wakeup_);
};

TEST_F(KeyboardWatcherTest, KeysComeThroughInOrder) {
  terminal_.Write("a\x1b[1;5Db");
  terminal_.Write("\xc3\xa9");
  EXPECT_THAT(WaitForKeys(4), ElementsAre(KeyEvent{'a'}, KeyEvent{kKeyLeft, kModCtrl},
                                          KeyEvent{'b'}, KeyEvent{0x82}));
}

TEST_F(KeyboardWatcherTest, LoneEscArrivesWithoutFurtherInput) {
  terminal_.Write("\x1b");
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{27}));
}

// Bytes in the terminal that nobody has read yet.
int Unread(int fd) {
  int pending = -1;
  ioctl(fd, FIONREAD, &pending);
  return pending;
}

TEST_F(KeyboardWatcherTest, ProgramsFlowReadsItsKeysWhileTheWatcherStandsAside) {
  terminal_.Write("a\x1b[Cb");
  std::vector<KeyEvent> keys;
  while (keys.size() < 3) {
    watcher_->WaitForKey(wakeup_, [] { return false; });
    while (auto key = watcher_->TakeKey()) keys.push_back(*key);
  }
  EXPECT_THAT(keys, ElementsAre(KeyEvent{'a'}, KeyEvent{kKeyRight}, KeyEvent{'b'}));
  // Between two waits of the flow the key stays in the terminal: the watcher stands aside.
  terminal_.Write("c");
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(Unread(terminal_.ReadEnd()), 1);
  EXPECT_FALSE(watcher_->KeyWaiting());
  // Sleeping for anything else gives the terminal back, and the watcher reads the key.
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{'c'}));
  // So does WatchAgain.
  watcher_->WaitForKey(wakeup_, [] { return true; });
  watcher_->WatchAgain();
  terminal_.Write("d");
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{'d'}));
}

TEST_F(KeyboardWatcherTest, WaitOnTheProgramsFlowEndsForRequestsNotificationsAndALoneEsc) {
  // The watcher's routing still comes first: Ctrl+C is a request, and a key in its place.
  terminal_.Write("\x03");
  watcher_->WaitForKey(wakeup_, [this] { return watcher_->Requests().AnyPending(); });
  EXPECT_TRUE(watcher_->Requests().TakeBreak());
  EXPECT_EQ(watcher_->TakeKey(), KeyEvent{3});

  std::atomic<bool> done{false};
  std::thread notifier([&] {
    std::this_thread::sleep_for(20ms);
    done = true;
    wakeup_.Notify();
  });
  watcher_->WaitForKey(wakeup_, [&] { return done.load(); });
  notifier.join();
  EXPECT_TRUE(done.load());

  terminal_.Write("\x1b");
  watcher_->WaitForKey(wakeup_, [] { return false; });
  EXPECT_EQ(watcher_->TakeKey(), KeyEvent{27});
  // The watcher is destroyed with the terminal still lent: it must not hang.
}

TEST_F(KeyboardWatcherTest, BreakBecomesARequestAndAKeyInItsPlace) {
  terminal_.Write("a\x03x");
  EXPECT_THAT(WaitForKeys(3), ElementsAre(KeyEvent{'a'}, KeyEvent{3}, KeyEvent{'x'}));
  EXPECT_TRUE(watcher_->Requests().BreakRequested());
  EXPECT_FALSE(watcher_->KeyWaiting());
}

TEST_F(KeyboardWatcherTest, DiscardTypeAheadDropsWhatWaits) {
  terminal_.Write("ab\x03");
  ASSERT_TRUE(WaitForRequest(&KeyRequests::BreakRequested));  // a and b came before
  EXPECT_TRUE(watcher_->KeyWaiting());
  watcher_->DiscardTypeAhead();
  EXPECT_FALSE(watcher_->KeyWaiting());
  EXPECT_FALSE(watcher_->TakeKey().has_value());
  terminal_.Write("z");
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{'z'}));
}

TEST_F(KeyboardWatcherTest, ResizeByteSetsResizedAndIsDrained) {
  resize_.Write("\x01\x01\x01");
  ASSERT_TRUE(WaitForRequest(&KeyRequests::Resized));
  EXPECT_EQ(resize_.Unread(), "");
  EXPECT_FALSE(watcher_->KeyWaiting());
}

TEST_F(KeyboardWatcherTest, AHangUpSaysTheTerminalIsLostAfterTheKeysBeforeIt) {
  terminal_.Write("q");
  terminal_.CloseWriteEnd();
  ASSERT_TRUE(WaitForRequest(&KeyRequests::TerminalLost));
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{'q'}));
}

TEST_F(KeyboardWatcherTest, KeepsWatchingResizesAfterTheTerminalHangsUp) {
  terminal_.Write("q");
  terminal_.CloseWriteEnd();
  EXPECT_THAT(WaitForKeys(1), ElementsAre(KeyEvent{'q'}));
  resize_.Write("\x01");
  EXPECT_TRUE(WaitForRequest(&KeyRequests::Resized));
}

TEST_F(KeyboardWatcherTest, DestructorStopsTheThreadAndLeavesTheFdsOpen) {
  terminal_.Write("\x1b");  // pending, so the thread is in a timed wait
  watcher_.reset();
  terminal_.Write("k");
  // Nobody reads any more; the Esc may or may not have been read before the stop.
  const std::string left = terminal_.Unread();
  EXPECT_TRUE(left == "k" || left == "\x1bk") << ::testing::PrintToString(left);
  EXPECT_NE(fcntl(resize_.ReadEnd(), F_GETFD), -1);
}

TEST_F(KeyboardWatcherTest, DestructorStopsAnIdleThread) {
  watcher_.reset();  // the thread sleeps in poll() without a timeout here
  terminal_.Write("k");
  EXPECT_EQ(terminal_.Unread(), "k");
}

}  // namespace
}  // namespace console
