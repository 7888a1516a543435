// Another program run on the terminal this process let go of: its wait status, one that
// cannot be started, and the signals that would end this process meanwhile, passed on to it
// or left ignored as they were at start.
#include "process/child_program.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace console {
namespace {

struct sigaction PipeNow() {
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  return now;
}

ChildEnd RunShell(const std::string& command) {
  return RunChildProgram({"/bin/sh", "-c", command}, PipeNow());
}

TEST(ChildProgram, ItsExitStatusComesBack) {
  const ChildEnd end = RunShell("exit 3");
  ASSERT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(WEXITSTATUS(end.status), 3);
  EXPECT_EQ(end.ending_signal, 0);
}

TEST(ChildProgram, OneThatCannotBeStartedIsMinusOne) {
  const ChildEnd end = RunChildProgram({"/nonexistent/wordgames-program"}, PipeNow());
  EXPECT_EQ(end.status, -1);
  EXPECT_EQ(end.ending_signal, 0);
}

#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadChecker = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kUnderThreadChecker = true;
#else
constexpr bool kUnderThreadChecker = false;
#endif
#else
constexpr bool kUnderThreadChecker = false;
#endif

TEST(ChildProgram, ASignalThatWouldEndThisProcessGoesOnToTheProgram) {
  if (kUnderThreadChecker) {
    // Its runtime defers the handlers of signals that come from outside; here the handler
    // that passes the signal on did not run before the child ended by itself. The normal and
    // the address-checker builds run this.
    GTEST_SKIP() << "signals are deferred under the thread checker";
  }
  // The program sends this process a TERM; it reaches the program, which ends by it, and this
  // process is told, instead of ending there and then.
  const ChildEnd end = RunShell("kill -TERM $PPID; exec sleep 10");
  ASSERT_TRUE(WIFSIGNALED(end.status)) << end.status;
  EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
  EXPECT_EQ(end.ending_signal, SIGTERM);
}

TEST(ChildProgram, ASignalIgnoredAtStartStaysIgnoredHereAndInTheProgram) {
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &before);
  const ChildEnd end = RunShell("kill -HUP $PPID; kill -HUP $$; exit 4");
  struct sigaction after {};
  ::sigaction(SIGHUP, &before, &after);
  ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
  EXPECT_EQ(WEXITSTATUS(end.status), 4);
  EXPECT_EQ(end.ending_signal, 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN) << "the disposition is put back as it was";
}

TEST(ChildProgram, TheKeysThatSignalAreTheProgramsAndComeBackAfterIt) {
  // While the program runs, this process ignores INT and QUIT as a shell does for its
  // foreground job; the program gets their dispositions from before.
  const ChildEnd end = RunShell("kill -INT $PPID; kill -QUIT $PPID; exit 0");
  ASSERT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(WEXITSTATUS(end.status), 0);
  struct sigaction interrupt {};
  ::sigaction(SIGINT, nullptr, &interrupt);
  EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace console
