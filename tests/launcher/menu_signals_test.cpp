// The menu and the game it runs, when signals come from outside: an ending signal to the menu
// ends the game first, then the menu by the same signal, with the terminal as it was found; a
// game whose menu is killed outright ends too; a signal ignored when the menu started stays
// ignored in the game.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menu_session.hpp"
#include "support/listed_programs.hpp"
#include "support/process_table.hpp"

namespace launcher_test {
namespace {

using namespace std::chrono_literals;

const std::string kLauncher = std::string(WORDGAMES_BIN_DIR) + "/wordgames";

// The one process that `parent` runs now, or -1.
pid_t OnlyChildOf(pid_t parent) {
  const std::vector<pid_t> children = support::ChildrenOf(parent);
  return children.size() == 1 ? children[0] : -1;
}

// Starts the quiz from the menu and returns its pid once it has the terminal.
pid_t StartQuiz(MenuSession& menu, pid_t menu_pid) {
  EXPECT_TRUE(menu.TakenOver());
  EXPECT_TRUE(menu.Shows(support::QuitEntryText())) << menu.ScreenText();
  menu.Pty().Write("1");
  EXPECT_TRUE(menu.Shows("What is your name?")) << menu.ScreenText();
  EXPECT_TRUE(menu.TakenOver());
  return OnlyChildOf(menu_pid);
}

TEST(MenuSignals, AnEndingSignalToTheMenuEndsItsGameThenTheMenu) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    MenuSession menu(kLauncher);
    const pid_t menu_pid = menu.Pty().Pid();
    const pid_t game = StartQuiz(menu, menu_pid);
    ASSERT_GT(game, 0);
    ::kill(menu_pid, signal_number);
    const int status = menu.ExitStatus();  // also checks the modes, main screen and cursor
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
        << support::DescribeWaitStatus(status);
    EXPECT_TRUE(support::Ended(game)) << "the game outlived its menu";
    EXPECT_TRUE(support::SessionMembers(menu_pid).empty()) << "a process of the suite is left";
  }
}

TEST(MenuSignals, AGameWhoseMenuIsKilledOutrightEnds) {
  // A shell stays behind the menu and keeps the session, so no hang-up of the terminal
  // reaches the game: it must notice the loss of its menu itself.
  MenuSession menu(std::vector<std::string>{"/bin/sh", "-c",
                                            "\"$0\"; echo menu-gone; exec sleep 60", kLauncher});
  const pid_t shell = menu.Pty().Pid();
  ASSERT_TRUE(menu.Shows(support::QuitEntryText())) << menu.ScreenText();
  const pid_t menu_pid = OnlyChildOf(shell);
  ASSERT_GT(menu_pid, 0);
  const pid_t game = StartQuiz(menu, menu_pid);
  ASSERT_GT(game, 0);
  ::kill(menu_pid, SIGKILL);
  ASSERT_TRUE(menu.Pty().ReadUntilContains("menu-gone", kPatience));
  EXPECT_TRUE(support::WaitForEnd(game, kPatience)) << "the game runs on without its menu";
  menu.Pty().ReadUntil([] { return false; }, 50ms);
  EXPECT_TRUE(support::SameTerminalModes(menu.Pty().TermiosAtStart(), menu.Pty().Termios()));
  EXPECT_FALSE(menu.Terminal().AlternateScreen());
}

TEST(MenuSignals, ASignalIgnoredWhenTheMenuStartedIsIgnoredInItsGame) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    MenuSession menu(std::vector<std::string>{
        "/bin/sh", "-c", "trap '' " + std::to_string(signal_number) + "; exec \"$0\"", kLauncher});
    const pid_t menu_pid = menu.Pty().Pid();
    const pid_t game = StartQuiz(menu, menu_pid);
    ASSERT_GT(game, 0);
    ::kill(game, signal_number);
    ::kill(menu_pid, signal_number);
    // Both run on: the game answers its break and the menu comes back.
    menu.Pty().Write("\x03");
    ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
    ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
    menu.Pty().Write("q");
    const int status = menu.ExitStatus();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << support::DescribeWaitStatus(status);
  }
}

}  // namespace
}  // namespace launcher_test
