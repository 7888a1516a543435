// A console program on a pseudo-terminal: every way it ends gives the terminal back as it was
// found, exits with 0 where the program ends itself, and says what it must on the way out.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/process_table.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal_description.hpp"
#include "terminal/terminal_session.hpp"

namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr auto kPatience = 10s;
const std::string kProbe = std::string(WORDGAMES_BIN_DIR) + "/runtime_probe";

class Probe {
 public:
  explicit Probe(const std::string& mode) : Probe(std::vector<std::string>{kProbe, mode}) {}
  explicit Probe(const std::vector<std::string>& argv,
                 const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"})
      : pty_(PtySession::Options{
            .argv = argv, .columns = 80, .rows = 25, .environment = environment}),
        terminal_(25, 80) {
    pty_.OnOutput([this](std::string_view bytes) { terminal_.Feed(bytes); });
  }

  PtySession& Pty() { return pty_; }

  // Keys typed before the program has the terminal would meet the terminal's own line discipline.
  bool TakenOver() {
    return pty_.ReadUntil(
        [&] { return !support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()); },
        kPatience);
  }
  VTermScreen& Terminal() { return terminal_; }

  bool Shows(std::string_view text) {
    return pty_.ReadUntil(
        [&] {
          for (int row = 1; row <= 25; ++row) {
            if (terminal_.RowText(row).find(text) != std::string::npos) return true;
          }
          return false;
        },
        kPatience);
  }

  // Keys typed during the short pause before the last key wait are thrown away, as typed-ahead
  // keys are: keep pressing one until the program takes it.
  void PressKeyUntilItEnds(std::string_view key) {
    for (int attempt = 0; attempt < 50 && !status_; ++attempt) {
      pty_.Write(key);
      status_ = pty_.WaitForExit(200ms);
    }
  }

  // Waits for the end and checks the terminal is as it was found.
  int ExitStatus() {
    std::optional<int> status = status_ ? status_ : pty_.WaitForExit(kPatience);
    EXPECT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(support::SameTerminalModes(pty_.TermiosAtStart(), pty_.Termios()))
        << "terminal modes differ after the end";
    EXPECT_FALSE(terminal_.AlternateScreen()) << "the alternate screen was not left";
    EXPECT_TRUE(terminal_.CursorVisible()) << "the cursor was left hidden";
    return status.value_or(-1);
  }

 private:
  PtySession pty_;
  VTermScreen terminal_;
  std::optional<int> status_;
};

TEST(ProgramEnd, NormalEndGivesTheTerminalBackWithExitCodeZero) {
  Probe probe("end");
  int status = probe.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramEnd, CtrlCBreaksAsksForAKeyAndEndsWithZero) {
  Probe probe("loop");
  ASSERT_TRUE(probe.Shows("probe running"));  // a break before it would come before the text
  probe.Pty().Write("\x03");
  ASSERT_TRUE(probe.Shows("Hit any key to return to system")) << probe.Pty().Output();
  EXPECT_NE(probe.Terminal().RowText(1).find("probe running*Break*"), std::string::npos)
      << probe.Terminal().RowText(1);
  probe.PressKeyUntilItEnds("q");
  int status = probe.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The message is not seen in a window too small for the screen: keys typed there do not
// count as the key it asks for; once the window is large enough again, one does.
TEST(ProgramEnd, KeysTypedInAWindowTooSmallDoNotEndTheWaitAfterABreak) {
  Probe probe("loop");
  ASSERT_TRUE(probe.Shows("probe running"));
  probe.Pty().Resize(80, 23);
  ASSERT_TRUE(probe.Shows("Please enlarge this window")) << probe.Pty().Output();
  probe.Pty().Write("\x03");
  for (int key = 0; key < 10; ++key) {
    probe.Pty().Write("q");
    ASSERT_FALSE(probe.Pty().WaitForExit(100ms).has_value())
        << "a key typed while the window was too small ended the program";
  }
  probe.Pty().Resize(80, 25);
  ASSERT_TRUE(probe.Shows("Hit any key to return to system")) << probe.Pty().Output();
  probe.PressKeyUntilItEnds("q");
  int status = probe.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramEnd, RunTimeErrorReportsAsksForAKeyAndEndsWithZero) {
  Probe probe("error");
  ASSERT_TRUE(probe.Shows("Hit any key to return to system")) << probe.Pty().Output();
  EXPECT_EQ(probe.Terminal().RowText(2).rfind(
                "Illegal function call in line No line number in module PROBE    at address ", 0),
            0u)
      << probe.Terminal().RowText(2);
  probe.PressKeyUntilItEnds(" ");
  int status = probe.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProgramEnd, CtrlCBreaksWhileTheRedirectedInputIsSlowToCome) {
  // Standard input is a pipe that stays open and silent; the keyboard is still the terminal.
  const std::string fifo = ::testing::TempDir() + "probe_input_" + std::to_string(::getpid());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PtySession pty(
      PtySession::Options{.argv = {"/bin/sh", "-c", "exec " + kProbe + " text < " + fifo},
                          .columns = 80,
                          .rows = 25,
                          .environment = {"LC_ALL=C.UTF-8"}});
  const int writer = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  ASSERT_TRUE(pty.ReadUntil([&] { return terminal.RowText(2) == "Name?"; }, kPatience))
      << terminal.RowText(2);
  pty.Write("\x03");
  // The program ends at once after it (no key wait), so the screen may already be given back
  // when it is looked at: watch the bytes instead.
  EXPECT_TRUE(pty.ReadUntilContains("*Break*", kPatience)) << terminal.RowText(2);
  std::optional<int> status = pty.WaitForExit(kPatience);
  ::close(writer);
  ::unlink(fifo.c_str());
  ASSERT_TRUE(status.has_value()) << "no key wait: the input is not the keyboard";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST(ProgramEnd, StandardOutputThatGoesAwayDoesNotEndTheProgram) {
  // The reader of the pipe has ended before the program writes its first text there.
  PtySession pty(PtySession::Options{
      .argv = {"/bin/bash", "-c",
               "(sleep 0.2; exec " + kProbe + " text) | true; exit ${PIPESTATUS[0]}"},
      .columns = 80,
      .rows = 25,
      .environment = {"LC_ALL=C.UTF-8"}});
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  // The screen is the terminal; the prompt went to the pipe, the typing is echoed here.
  ASSERT_TRUE(pty.ReadUntil([&] { return terminal.AlternateScreen() && terminal.CursorVisible(); },
                            kPatience));
  pty.Write("Ann\r");
  ASSERT_TRUE(pty.ReadUntil([&] { return terminal.RowText(1) == "Ann"; }, kPatience))
      << terminal.RowText(1);
  pty.ReadUntil([] { return false; }, 100ms);
  pty.Write("\r");
  std::optional<int> status = pty.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_TRUE(support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()));
  EXPECT_FALSE(terminal.AlternateScreen());
}

TEST(ProgramEnd, AStoppedProgramLendsTheTerminalBackUntilItContinues) {
  // A shell with job control runs the program in a process group of its own and waits on it,
  // so the stop really happens; the shell says so, waits for a line and continues it.
  Probe probe(
      std::vector<std::string>{"/bin/bash", "--norc", "--noprofile", "-c",
                               "set -m; " + kProbe + " loop; echo shell-has-it; read line; fg %1"});
  ASSERT_TRUE(probe.Shows("probe running"));
  PtySession& pty = probe.Pty();
  const std::vector<pid_t> children = support::ChildrenOf(pty.Pid());
  ASSERT_EQ(children.size(), 1u);
  ::kill(children[0], SIGTSTP);
  EXPECT_TRUE(pty.ReadUntil(
      [&] {
        return !probe.Terminal().AlternateScreen() &&
               support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()) &&
               pty.Output().find("shell-has-it") != std::string::npos;
      },
      kPatience))
      << "the terminal is not the shell's while the program is stopped";
  pty.Write("\r");
  ASSERT_TRUE(pty.ReadUntil(
      [&] {
        return probe.Terminal().AlternateScreen() &&
               !support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios());
      },
      kPatience));
  // Taken again and redrawn, the program goes on and still answers its keys.
  ASSERT_TRUE(probe.Shows("probe running"));
  pty.Write("\x03");
  ASSERT_TRUE(probe.Shows("Hit any key to return to system"));
  probe.PressKeyUntilItEnds("q");
  int status = probe.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << support::DescribeWaitStatus(status);
}

TEST(ProgramEnd, AStopThatComesJustAfterTheContinueStillLendsTheTerminal) {
  // The probe stops itself again from within the continue signal's handler, the moment the
  // shell has continued it: that stop too finds the terminal given back, and the next
  // continue takes it again.
  Probe probe(std::vector<std::string>{
      "/bin/bash", "--norc", "--noprofile", "-c",
      "set -m; " + kProbe +
          " restop; echo first-stop; read line; fg %1; echo second-stop; read line; fg %1"});
  ASSERT_TRUE(probe.Shows("probe running"));
  PtySession& pty = probe.Pty();
  const std::vector<pid_t> children = support::ChildrenOf(pty.Pid());
  ASSERT_EQ(children.size(), 1u);
  auto shell_has_it = [&](std::string_view said) {
    return pty.ReadUntil(
        [&] {
          return !probe.Terminal().AlternateScreen() &&
                 support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios()) &&
                 pty.Output().find(said) != std::string::npos;
        },
        kPatience);
  };
  ::kill(children[0], SIGTSTP);
  ASSERT_TRUE(shell_has_it("first-stop"));
  pty.Write("\r");
  EXPECT_TRUE(shell_has_it("second-stop"))
      << "stopped with the terminal taken: alternate screen " << probe.Terminal().AlternateScreen();
  pty.Write("\r");
  ASSERT_TRUE(pty.ReadUntil(
      [&] {
        return probe.Terminal().AlternateScreen() &&
               !support::SameTerminalModes(pty.TermiosAtStart(), pty.Termios());
      },
      kPatience));
  ASSERT_TRUE(probe.Shows("probe running"));
  pty.Write("\x03");
  ASSERT_TRUE(probe.Shows("Hit any key to return to system"));
  probe.PressKeyUntilItEnds("q");
  int status = probe.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << support::DescribeWaitStatus(status);
}

TEST(ProgramEnd, AStopTheSystemDiscardsKeepsTheTerminalTaken) {
  // The probe leads its own session, as under tmux, xterm -e or ssh -t: no shell waits on its
  // process group, so the system drops the stop and the program runs on at once.
  Probe probe("text");
  ASSERT_TRUE(probe.Shows("Name?"));
  PtySession& pty = probe.Pty();
  const termios taken = pty.Termios();
  const std::size_t before = pty.Output().size();
  ::kill(pty.Pid(), SIGTSTP);
  // Given back for the stop, then taken again with a full redraw.
  const console::TerminalCapabilities xterm = console::ReadTerminfo("xterm-256color")->capabilities;
  const std::string restore = console::RestoreBytes(xterm);
  const std::string takeover = console::TakeoverBytes(xterm);
  auto written_since = [&](std::string_view bytes, std::size_t from) {
    return pty.Output().find(bytes, from);
  };
  ASSERT_TRUE(pty.ReadUntil(
      [&] {
        const std::size_t given = written_since(restore, before);
        return given != std::string::npos && written_since(takeover, given) != std::string::npos &&
               probe.Terminal().RowText(2) == "Name?";
      },
      kPatience))
      << "the terminal was not taken again";
  EXPECT_TRUE(support::SameTerminalModes(pty.Termios(), taken)) << "the keyboard is not raw";
  // Keys are still edited: one echo each, the Backspace deletes, Enter ends the line.
  pty.Write("Anx\x7fn\r");
  ASSERT_TRUE(probe.Shows("[Ann]")) << probe.Terminal().RowText(2);
  EXPECT_EQ(probe.Terminal().RowText(2), "Name? Ann");
  pty.Write("\r");
  int status = probe.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << support::DescribeWaitStatus(status);
}

TEST(ProgramEnd, AProgramWhoseTerminalHangsUpEnds) {
  // With the hang-up signal ignored, as under nohup, only the lost terminal tells it.
  Probe probe(std::vector<std::string>{"/bin/sh", "-c", "trap '' HUP; exec " + kProbe + " text"});
  ASSERT_TRUE(probe.Shows("Name?"));
  probe.Pty().HangUp();
  std::optional<int> status = probe.Pty().WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value()) << "the program waits for keys that cannot come";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
}

TEST(ProgramEnd, AFaultSignalIgnoredAtStartAndSentByAnotherProcessStaysIgnored) {
  // The handler that gives the terminal back on a real fault is there; a sent one is ignored.
  // (Not SIGSEGV: under AddressSanitizer the sanitizer owns that one.)
  for (int signal_number : {SIGABRT, SIGTRAP, SIGSYS}) {
    SCOPED_TRACE(strsignal(signal_number));
    Probe probe(std::vector<std::string>{
        "/bin/sh", "-c",
        "trap '' " + std::to_string(signal_number) + "; exec " + kProbe + " loop"});
    ASSERT_TRUE(probe.Shows("probe running"));
    ::kill(probe.Pty().Pid(), signal_number);
    probe.Pty().Write("\x03");
    ASSERT_TRUE(probe.Shows("Hit any key to return to system")) << probe.Pty().Output();
    probe.PressKeyUntilItEnds("q");
    int status = probe.ExitStatus();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << support::DescribeWaitStatus(status);
  }
}

// Keys that arrive in one read, as from a paste, a script or a fast typist.
TEST(ProgramEnd, ABreakTypedAfterTextInOneBurstComesAfterTheText) {
  Probe probe("text");
  ASSERT_TRUE(probe.Shows("Name?"));
  probe.Pty().Write("abc\x03");
  ASSERT_TRUE(probe.Shows("Hit any key to return to system"));
  EXPECT_EQ(probe.Terminal().RowText(2), "Name? abc*Break*");
  probe.PressKeyUntilItEnds("q");
  int status = probe.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << support::DescribeWaitStatus(status);
}

TEST(ProgramEnd, TheKeyAfterThePauseInOneBurstEndsItAndTheRestIsTyped) {
  Probe probe("text");
  ASSERT_TRUE(probe.Shows("Name?"));
  probe.Pty().Write("\x1b[24~xyz");  // F12, the pause key
  probe.Pty().Write("\r");
  ASSERT_TRUE(probe.Shows("[yz]")) << probe.Terminal().RowText(2);
  EXPECT_EQ(probe.Terminal().RowText(2), "Name? yz");
  probe.Pty().Write("\r");
  int status = probe.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << support::DescribeWaitStatus(status);
}

TEST(ProgramEnd, AReportWithoutKeyWaitStaysVisibleOnTheShellsScreen) {
  // Input that ends at once: the report is written, no key is asked for, and the screen it was
  // written on goes with the alternate screen; the shell's screen shows it afterwards.
  PtySession pty(
      PtySession::Options{.argv = {"/bin/sh", "-c", "exec " + kProbe + " text </dev/null"},
                          .columns = 80,
                          .rows = 25,
                          .environment = {"LC_ALL=C.UTF-8"}});
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  std::optional<int> status = pty.WaitForExit(kPatience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  pty.ReadUntil([] { return false; }, 100ms);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_EQ(terminal.RowText(1).rfind(
                "Input past end of file in line No line number in module PROBE    at address ", 0),
            0u)
      << terminal.RowText(1);
}

TEST(ProgramEnd, TerminationSignalsGiveTheTerminalBack) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, SIGXCPU}) {
    SCOPED_TRACE(strsignal(signal_number));
    Probe probe("loop");
    // Sent once the screen is out: a signal that lands while another thread is still writing a
    // frame can have that frame's last bytes arrive after the terminal was given back.
    ASSERT_TRUE(probe.Shows("probe running"));
    ::kill(probe.Pty().Pid(), signal_number);
    int status = probe.ExitStatus();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
        << support::DescribeWaitStatus(status);
  }
}

// Without an alternate screen (the Linux console's description) the last screen stays, and
// at every end the terminal still hears, the shell's rows are ready for it: the cursor at
// column 1 of a fresh row below what the program left, and that row and all below cleared in
// the terminal's default colours (the probe's screen is yellow on blue), so that the shell's
// lines, "Terminated" among them, never land mid-row or keep the game's colours. After a
// cleared last screen the shell starts at the top.
TEST(ProgramEnd, WithoutAnAlternateScreenEveryEndLeavesFreshRowsInDefaultColours) {
  struct End {
    const char* mode;
    const char* what;
    std::function<void(Probe&)> end;
    int shell_row;  // 0: the row below the last text
  };
  const End ends[] = {
      {"end", "a normal end", [](Probe&) {}, 2},
      {"clear", "a normal end after a clear", [](Probe&) {}, 1},
      {"loop", "a break",
       [](Probe& probe) {
         ASSERT_TRUE(probe.Shows("probe running"));
         probe.Pty().Write("\x03");
         ASSERT_TRUE(probe.Shows("Hit any key to return to system"));
         probe.PressKeyUntilItEnds("q");
       },
       0},
      {"error", "a run-time error",
       [](Probe& probe) {
         ASSERT_TRUE(probe.Shows("Hit any key to return to system"));
         probe.PressKeyUntilItEnds(" ");
       },
       0},
      {"loop", "SIGTERM",
       [](Probe& probe) {
         ASSERT_TRUE(probe.Shows("probe running"));
         ::kill(probe.Pty().Pid(), SIGTERM);
       },
       2},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    Probe probe(std::vector<std::string>{kProbe, end.mode}, {"TERM=linux", "LC_ALL=C.UTF-8"});
    end.end(probe);
    probe.ExitStatus();
    probe.Pty().ReadUntil([] { return false; }, 50ms);  // the last bytes
    VTermScreen& terminal = probe.Terminal();
    int last_text = 0;
    for (int row = 1; row <= 25; ++row) {
      if (!terminal.RowText(row).empty()) last_text = row;
    }
    if (end.shell_row != 1) {
      EXPECT_EQ(terminal.RowText(1).rfind("probe running", 0), 0u) << "the last screen stays";
    }
    const int shell_row = end.shell_row != 0 ? end.shell_row : last_text + 1;
    EXPECT_EQ(terminal.CursorRow(), shell_row);
    EXPECT_EQ(terminal.CursorColumn(), 1);
    int written = 0;
    int coloured = 0;
    for (int row = std::max(shell_row, 1); row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        written += terminal.CodePointAt(row, column) != U' ';
        coloured += terminal.Background(row, column).kind != support::TerminalColour::Kind::Default;
      }
    }
    EXPECT_EQ(written, 0) << "cells with text from row " << shell_row;
    EXPECT_EQ(coloured, 0) << "cells that keep the game's colour from row " << shell_row;
  }
}

// The player's cursor shape comes back at the end where the terminal tells it at the start
// (here a steady bar, which no game uses), and the answers never reach the program as keys,
// also when they come too late for the start's wait. Where it tells none, the cursor gets
// the shape the terminal's description resets it to (xterm's steady block).
TEST(ProgramEnd, TheCursorShapeTheTerminalReportsIsGivenBack) {
  struct Case {
    const char* what;
    std::string answers;  // to the start's requests
    bool late;            // sent only once the program waits for a line
    std::string shape_back;
  };
  const Case cases[] = {
      {"told", "\x1bP1$r6 q\x1b\\\x1b[?62;22c", false, "\x1b[6 q"},
      {"not told", "\x1b[?62;22c", false, "\x1b[2 q"},
      {"told too late", "\x1bP1$r6 q\x1b\\\x1b[?62;22c", true, "\x1b[2 q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe probe("text");
    bool answered = false;
    probe.Pty().OnOutput([&](std::string_view bytes) {
      probe.Terminal().Feed(bytes);
      if (!c.late && !answered &&
          probe.Pty().Output().find(console::kStartRequests) != std::string::npos) {
        answered = true;
        probe.Pty().Write(c.answers);
      }
    });
    ASSERT_TRUE(probe.Shows("Name?"));
    EXPECT_NE(probe.Pty().Output().find(console::kStartRequests), std::string::npos);
    if (c.late) probe.Pty().Write(c.answers);
    probe.Pty().Write("abc\r");
    ASSERT_TRUE(probe.Shows("[abc]")) << probe.Terminal().RowText(2) << probe.Terminal().RowText(3);
    EXPECT_EQ(probe.Terminal().RowText(2), "Name? abc");
    probe.Pty().Write("\r");
    probe.ExitStatus();
    const std::string& output = probe.Pty().Output();
    const std::size_t last_shape = output.rfind(" q");
    ASSERT_NE(last_shape, std::string::npos);
    const std::size_t start = output.rfind("\x1b[", last_shape);
    EXPECT_EQ(output.substr(start, last_shape + 2 - start), c.shape_back);
  }
}

// A terminal whose description has no cursor shapes (the Linux console) is asked nothing.
TEST(ProgramEnd, ATerminalThatCannotShapeItsCursorIsNotAsked) {
  Probe probe(std::vector<std::string>{kProbe, "end"}, {"TERM=linux", "LC_ALL=C.UTF-8"});
  probe.ExitStatus();
  EXPECT_EQ(probe.Pty().Output().find("\x1bP"), std::string::npos);
  EXPECT_EQ(probe.Pty().Output().find("\x1b[c"), std::string::npos);
}

}  // namespace
