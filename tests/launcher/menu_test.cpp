// The menu on a pseudo-terminal: it shows the games, moves its highlight, runs the chosen
// game with the terminal handed over, comes back when the game ends, and quits cleanly.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game_catalogue.hpp"
#include "menu_choice.hpp"
#include "menu_session.hpp"
#include "support/listed_programs.hpp"
#include "support/vterm_screen.hpp"

namespace launcher_test {
namespace {

const std::string kLauncher = std::string(WORDGAMES_BIN_DIR) + "/wordgames";
// The bytes a terminal sends for the arrow keys and Ctrl+C.
constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kCtrlC = "\x03";

// The highlighted entry is the one with the pointer in front and the bar's colours.
void ExpectHighlighted(MenuSession& menu, std::string_view entry, std::string_view plain) {
  // RowOf gives 0 for a text that is not on the screen, and rows count from 1, so both rows are
  // checked before a cell is read. A failed ASSERT leaves this helper but not the test that called
  // it.
  const int row = menu.RowOf(entry);
  const int other = menu.RowOf(plain);
  ASSERT_NE(row, 0) << menu.ScreenText();
  ASSERT_NE(other, 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(row, 3), U'\u25BA') << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(other, 3), U' ') << menu.ScreenText();
  // Column 10 lies within the bar, so its background must differ between the two rows. On the
  // plain row it must match column 2, which shows that no bar is drawn there.
  EXPECT_NE(menu.Terminal().Background(row, 10), menu.Terminal().Background(other, 10));
  EXPECT_EQ(menu.Terminal().Background(other, 10), menu.Terminal().Background(other, 2));
}

TEST(Menu, ShowsTheListedGamesWithTheQuizFirstAndHighlighted) {
  MenuSession menu(kLauncher);
  // The rows below are read with RowOf, which does not wait, so the test first waits for Quit to
  // be drawn.
  ASSERT_TRUE(menu.Shows(std::to_string(launcher::kQuitEntry + 1) + "  Quit")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf(kMenuTitle), 3) << menu.ScreenText();
  std::vector<std::string> entries;
  for (const launcher::Game& game : launcher::Games()) {
    // The number is taken before the entry is added: the list is empty for the first game, which
    // gives "1  gramlet".
    entries.push_back(std::to_string(entries.size() + 1) + "  " + std::string(game.name));
  }
  int previous = 0;
  for (const std::string& entry : entries) {
    const int row = menu.RowOf(entry);
    // The first entry is compared with itself, as it has no row to follow; each later one must be
    // directly below the one before, with no gap.
    EXPECT_EQ(row, previous == 0 ? row : previous + 1) << entry << "\n" << menu.ScreenText();
    // The number and the name alone are far shorter than 30 characters, so a longer row is taken
    // to hold a description too.
    EXPECT_GT(menu.Terminal().RowText(row).size(), 30u) << "no description: " << entry;
    previous = row;
  }
  ExpectHighlighted(menu, "1  gramlet", "2  trekfoot");
  EXPECT_TRUE(menu.Shows("Esc or Q quits"));
}

TEST(Menu, ArrowsMoveTheHighlightAndWrapAround) {
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  // From the first entry two Downs lead to the third. The pointer is waited for, because the keys
  // are answered some time after they are written.
  menu.Pty().Write(std::string(kDown) + std::string(kDown));
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] { return menu.Terminal().CodePointAt(menu.RowOf("3  motorad"), 3) == U'\u25BA'; },
      kPatience))
      << menu.ScreenText();
  ExpectHighlighted(menu, "3  motorad", "1  gramlet");
  // Three Ups from the third entry pass the second and the first and wrap round to Quit.
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + std::string(kUp));
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] {
        return menu.Terminal().CodePointAt(menu.RowOf(support::QuitEntryText()), 3) == U'\u25BA';
      },
      kPatience))
      << menu.ScreenText();
  ExpectHighlighted(menu, support::QuitEntryText(), "1  gramlet");
}

TEST(Menu, ANumberRunsTheGameAndItsEndBringsTheMenuBack) {
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("1");
  ASSERT_TRUE(menu.Shows("What is your name?")) << menu.ScreenText();
  // Checked once the game's question shows, when the menu's title must be gone from the screen.
  EXPECT_EQ(menu.RowOf(kMenuTitle), 0) << "the game shares its screen with the menu";
  // Waited for before Ctrl+C is written, so that the key does not meet the modes the terminal had
  // at the start, which may turn it into a signal.
  ASSERT_TRUE(menu.TakenOver());  // the game's own modes
  menu.Pty().Write(kCtrlC);
  ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("*Break*"));
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
  // The menu comes back with the game that was run highlighted, and without a message that it
  // could not start.
  ExpectHighlighted(menu, "1  gramlet", "2  trekfoot");
  EXPECT_EQ(menu.RowOf("Cannot start"), 0) << menu.ScreenText();
  menu.Pty().Write("\x1b");
  // This is a wait status and not an exit code, so WEXITSTATUS means something only after
  // WIFEXITED holds. The -1 of a menu that did not end fails there too.
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The keys typed with the choice, before the game has the terminal, are the game's.
TEST(Menu, KeysTypedWithTheChoiceReachTheGame) {
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  // One write holds the choice, the name and Enter, so the name may arrive before the game has
  // started. It must be kept for the game's first question and not be thrown away or read by the
  // menu.
  menu.Pty().Write("1Ann\r");
  ASSERT_TRUE(menu.Shows("certain parts of speech...Ann")) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("Which of these is a noun?")) << menu.ScreenText();
  menu.Pty().Write(kCtrlC);
  ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
  menu.Pty().Write("\x1b");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Menu, ArrowsAndEnterRunTheHighlightedGame) {
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  // All three keys go in one write, so Enter must act on the highlight as the two Downs before it
  // left it: on the third entry.
  menu.Pty().Write(std::string(kDown) + std::string(kDown) + "\r");
  ASSERT_TRUE(menu.Shows("Give me 10 adjectives..."))
      << menu.ScreenText();  // the menu names "Car for Sale" too
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write(kCtrlC);
  ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
  // Choosing by Enter also leaves the highlight on the game that ran.
  ExpectHighlighted(menu, "3  motorad", "1  gramlet");
  menu.Pty().Write("q");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Menu, EachQuitKeyEndsWithTheTerminalAsFoundAndExitCodeZero) {
  // The second key is the first character of Quit's entry, which is its whole number as long as
  // that has one digit. The last one is two keys: Up wraps from the top to Quit, and Enter takes
  // it.
  const std::string keys[] = {"\x1b", support::QuitEntryText().substr(0, 1), "q", "Q",
                              std::string(kUp) + "\r"};
  for (const std::string& key : keys) {
    // Names the key in a failure, with Esc printed as an escape and not sent raw to the reader's
    // terminal.
    SCOPED_TRACE(testing::PrintToString(key));
    // Each key ends the program, so each gets a session of its own.
    MenuSession menu(kLauncher);
    ASSERT_TRUE(menu.TakenOver());
    ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
    menu.Pty().Write(key);
    const int status = menu.ExitStatus();
    ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// Without an alternate screen (the Linux console) the menu's screen would stay on the terminal
// when it is quit: it clears it in the terminal's own colours, so that the shell starts at the
// top of a cleared window, as after a story.
TEST(Menu, QuitWithoutAnAlternateScreenLeavesACleanWindow) {
  // A list given here replaces the default environment argument, so LC_ALL is repeated beside
  // TERM.
  MenuSession menu({kLauncher}, {"TERM=linux", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("q");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The condition never holds, so this just reads for 50 ms and feeds what is still on its way to
  // the emulated screen.
  menu.Pty().ReadUntil([] { return false; }, std::chrono::milliseconds(50));  // the last bytes
  support::VTermScreen& terminal = menu.Terminal();
  EXPECT_EQ(terminal.CursorRow(), 1);
  EXPECT_EQ(terminal.CursorColumn(), 1);
  // Two counts over the whole screen, so that a failure gives one number and not a message for
  // each of 2000 cells. A blank that kept the menu's background does not show in the first count
  // but does in the second.
  int written = 0;
  int coloured = 0;
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      written += terminal.CodePointAt(row, column) != U' ';
      coloured += terminal.Background(row, column).kind != support::TerminalColour::Kind::Default;
    }
  }
  EXPECT_EQ(written, 0) << menu.ScreenText();
  EXPECT_EQ(coloured, 0) << "cells that keep the menu's colour";
}

}  // namespace
}  // namespace launcher_test
