// The keyboard of the terminal's line mode: the interrupt signal is a break request that wakes
// the program's flow; the signal's disposition is given back, and one ignored at start stays
// ignored.
#include "terminal/line_mode_keyboard.hpp"

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>

namespace console {
namespace {

using namespace std::chrono_literals;

// The disposition of SIGINT for the test, put back afterwards.
class InterruptDisposition {
 public:
  explicit InterruptDisposition(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptDisposition() { ::sigaction(SIGINT, &previous_, nullptr); }
  InterruptDisposition(const InterruptDisposition&) = delete;
  InterruptDisposition& operator=(const InterruptDisposition&) = delete;

 private:
  struct sigaction previous_ {};
};

void (*CurrentHandler())(int) {
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  return now.sa_handler;
}

TEST(LineModeKeyboard, InterruptIsABreakRequestThatWakesTheProgram) {
  InterruptDisposition start(SIG_DFL);
  Wakeup wakeup;
  LineModeKeyboard keyboard(wakeup);
  EXPECT_FALSE(keyboard.Requests().BreakRequested());
  ::raise(SIGINT);
  EXPECT_TRUE(wakeup.WaitUntil(std::chrono::steady_clock::now() + 10s, [&] {
    return keyboard.Requests().BreakRequested();
  })) << "no break request after the interrupt";
  EXPECT_TRUE(keyboard.Requests().TakeBreak());
  EXPECT_FALSE(keyboard.TakeKey().has_value());
}

TEST(LineModeKeyboard, GivesTheSignalBackAndLeavesAnIgnoredOneIgnored) {
  {
    InterruptDisposition start(SIG_DFL);
    {
      Wakeup wakeup;
      LineModeKeyboard keyboard(wakeup);
      EXPECT_NE(CurrentHandler(), SIG_DFL);
    }
    EXPECT_EQ(CurrentHandler(), SIG_DFL);
  }
  InterruptDisposition start(SIG_IGN);
  Wakeup wakeup;
  LineModeKeyboard keyboard(wakeup);
  EXPECT_EQ(CurrentHandler(), SIG_IGN);
}

}  // namespace
}  // namespace console
