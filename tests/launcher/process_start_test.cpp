// The suite's programs started as shells, nohup and job control start them: with standard
// input, output or error closed, and with the termination signals ignored. Each must run, end
// with exit code 0 (the closed input as an empty one) and leave the terminal as it found it.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr auto kPatience = 10s;
const char* const kPrograms[] = {"motorad", "gramlet", "wordgames"};

// A program started by `sh -c 'SETUP exec PROGRAM REDIRECTION'` on a pseudo-terminal.
class StartedProgram {
 public:
  StartedProgram(const std::string& program, const std::string& setup,
                 const std::string& redirection)
      : pty_(PtySession::Options{.argv = {"/bin/sh", "-c",
                                          setup + " exec " + std::string(WORDGAMES_BIN_DIR) + "/" +
                                              program + " " + redirection},
                                 .columns = 80,
                                 .rows = 25,
                                 .environment = {"LC_ALL=C.UTF-8"}}),
        terminal_(25, 80) {
    pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
  }

  PtySession& Pty() { return pty_; }
  VTermScreen& Terminal() { return terminal_; }

  bool TakenOver() {
    return pty_.ReadUntil(
        [&] { return !support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()); },
        kPatience);
  }

  bool Shows(std::string_view text) {
    return pty_.ReadUntil([&] { return RowWith(text) != 0; }, kPatience);
  }

  int RowWith(std::string_view text) const {
    for (int row = 1; row <= terminal_.Rows(); ++row) {
      if (terminal_.RowText(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }

  // Breaks the program and presses a key (if it asks for one) until it ends.
  std::optional<int> BreakAndEnd() {
    pty_.Write("\x03");
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (std::optional<int> status = pty_.WaitForExit(200ms)) return status;
      pty_.Write("x");
    }
    return std::nullopt;
  }

  void ExpectTerminalAsFound() {
    EXPECT_TRUE(support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()))
        << "terminal modes differ after the end";
    EXPECT_FALSE(terminal_.AlternateScreen()) << "the alternate screen was not left";
    EXPECT_TRUE(terminal_.CursorVisible()) << "the cursor was left hidden";
  }

 private:
  PtySession pty_;
  VTermScreen terminal_;
};

void ExpectExitZero(const std::optional<int>& status) {
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

TEST(ProcessStart, ClosedStandardInputReadsAsEmptyInput) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    StartedProgram started(program, "", "<&-");
    ExpectExitZero(started.Pty().WaitForExit(kPatience));
    started.Pty().ReadUntil([] { return false; }, 50ms);
    started.ExpectTerminalAsFound();
    EXPECT_NE(started.RowWith("Input past end of file in line No line number in module "), 0)
        << started.Pty().Output();
  }
}

TEST(ProcessStart, ClosedStandardOutputOrErrorLeavesTheGamePlayable) {
  struct Case {
    std::string redirection;
    bool output_on_terminal;
  };
  const Case cases[] = {{">&-", false}, {"2>&-", true}, {">&- 2>&-", false}};
  for (const char* program : kPrograms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.redirection);
      StartedProgram started(program, "", c.redirection);
      ASSERT_TRUE(started.TakenOver());
      if (c.output_on_terminal) {
        ASSERT_TRUE(started.Shows(std::string(program) == "wordgames" ? "Esc or Q quits" : "?"))
            << started.Pty().Output();
      }
      // The keys reach the program through the terminal: its break ends it with exit code 0.
      ExpectExitZero(started.BreakAndEnd());
      started.ExpectTerminalAsFound();
    }
  }
}

TEST(ProcessStart, ASignalIgnoredAtStartStaysIgnored) {
  for (const char* program : kPrograms) {
    for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
      SCOPED_TRACE(std::string(program) + " " + strsignal(signal_number));
      StartedProgram started(program, "trap '' " + std::to_string(signal_number) + ";", "");
      ASSERT_TRUE(started.TakenOver());
      ::kill(started.Pty().Pid(), signal_number);
      // Still there: the break is answered, and the program ends as after any break.
      started.Pty().Write("\x03");
      ASSERT_TRUE(started.Shows("Hit any key to return to system")) << started.Pty().Output();
      ExpectExitZero(started.BreakAndEnd());
      started.ExpectTerminalAsFound();
    }
  }
}

}  // namespace
