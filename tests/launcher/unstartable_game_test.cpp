// Games that cannot be started, or end badly, give a message on the menu; the menu stays.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "menu_session.hpp"
#include "support/listed_programs.hpp"

namespace launcher_test {
namespace {

struct BadGame {
  const char* what;
  const char* key;   // the menu key that runs it
  const char* name;  // its file name
  enum class Make { Nothing, PlainFile, KillsItself } make;
  const char* message;
};

void PrintTo(const BadGame& game, std::ostream* out) {
  *out << game.what;
}

class UnstartableGame : public ::testing::TestWithParam<BadGame> {};

TEST_P(UnstartableGame, GivesAMessageAndTheMenuStaysUsable) {
  const BadGame& game = GetParam();
  GameFolder folder;
  switch (game.make) {
    case BadGame::Make::Nothing:
      break;
    case BadGame::Make::PlainFile:
      folder.Write(game.name, "#!/bin/sh\n", false);
      break;
    case BadGame::Make::KillsItself:
      folder.Write(game.name, "#!/bin/sh\nkill -KILL $$\n", true);
      break;
  }
  MenuSession menu(folder.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write(game.key);
  ASSERT_TRUE(menu.Shows(game.message)) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  EXPECT_NE(menu.RowOf(kMenuTitle), 0) << menu.ScreenText();

  // Still answering keys: the highlight moves, the message goes with the next key.
  menu.Pty().Write("\x1b[B");
  ASSERT_TRUE(menu.Pty().ReadUntil([&] { return menu.RowOf(game.message) == 0; }, kPatience))
      << menu.ScreenText();
  menu.Pty().Write("\x1b");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, UnstartableGame,
    ::testing::Values(BadGame{"missing", "1", "gramlet", BadGame::Make::Nothing,
                              "Cannot start gramlet: it is not installed next to the menu."},
                      BadGame{"not executable", "3", "motorad", BadGame::Make::PlainFile,
                              "Cannot start motorad: the file is not an executable program."},
                      BadGame{"killed by a signal", "6", "blabby", BadGame::Make::KillsItself,
                              "blabby was stopped by signal 9 (Killed)."}),
    [](const auto& test) {
      std::string name = test.param.what;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST(UnstartableGame, MissingGameShowsWhereItWasLookedFor) {
  GameFolder folder;
  MenuSession menu(folder.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("5");
  ASSERT_TRUE(menu.Shows("Missing: " + folder.Path() + "/woo")) << menu.ScreenText();
}

TEST(UnstartableGame, AGameThatEndsAtOnceBringsTheMenuBackWithoutAMessage) {
  GameFolder folder;
  folder.Copy(std::string(WORDGAMES_BIN_DIR) + "/runtime_probe", "jobsheet");
  MenuSession menu(folder.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  const std::size_t before = menu.Pty().Output().size();
  menu.Pty().Write("4");
  // The game's screen is never seen (its last frame is left out as it gives the alternate
  // screen back), but it takes the alternate screen, and then the menu takes it again.
  const std::string enter_screen = "\x1b[?1049h";
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] {
        const std::string_view after = std::string_view(menu.Pty().Output()).substr(before);
        const std::size_t first = after.find(enter_screen);
        return first != std::string_view::npos &&
               after.find(enter_screen, first + 1) != std::string_view::npos;
      },
      kPatience));
  // The menu comes back with the game it ran highlighted.
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] {
        const int row = menu.RowOf("4  jobsheet");
        return row != 0 && menu.Terminal().CodePointAt(row, 3) == U'\u25BA';
      },
      kPatience))
      << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  EXPECT_EQ(menu.RowOf("Cannot start"), 0) << menu.ScreenText();
  menu.Pty().Write(support::QuitEntryText().substr(0, 1));
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UnstartableGame, AGameBrokenWithCtrlCReturnsToTheMenuAfterItsKey) {
  GameFolder folder;
  // A console program that runs until it is broken, in the place of a game. It draws nothing
  // before the break, so the line before it tells that the menu has let go of the terminal.
  folder.Write(
      "woo",
      "#!/bin/sh\necho started\nexec '" + std::string(WORDGAMES_BIN_DIR) + "/runtime_probe' loop\n",
      true);
  MenuSession menu(folder.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("5");
  // In the bytes: the game may have switched screens before the line was looked at.
  ASSERT_TRUE(menu.Pty().ReadUntilContains("started", kPatience)) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("probe running")) << menu.ScreenText();  // the game's place taken
  menu.Pty().Write("\x03");
  ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
  EXPECT_NE(menu.RowOf("probe running*Break*"), 0) << menu.ScreenText();
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("probe running"), 0) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Cannot start"), 0) << menu.ScreenText();
  menu.Pty().Write("\x1b");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UnstartableGame, AGameKilledWhileItHasTheTerminalLeavesTheMenuItsOwnModes) {
  GameFolder folder;
  folder.Write(
      "trekfoot",
      "#!/bin/sh\necho started\nexec '" + std::string(WORDGAMES_BIN_DIR) + "/runtime_probe' loop\n",
      true);
  MenuSession menu(folder.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("2");
  // In the bytes: the game may have switched screens before the line was looked at.
  ASSERT_TRUE(menu.Pty().ReadUntilContains("started", kPatience)) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());  // the game's raw modes, which nobody will undo
  std::ifstream children("/proc/" + std::to_string(menu.Pty().Pid()) + "/task/" +
                         std::to_string(menu.Pty().Pid()) + "/children");
  pid_t game = 0;
  ASSERT_TRUE(children >> game);
  ::kill(game, SIGKILL);
  ASSERT_TRUE(menu.Shows("trekfoot was stopped by signal 9 (Killed).")) << menu.ScreenText();
  menu.Pty().Write("\x1b");
  // ExitStatus checks that the modes are the ones found before the menu started.
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace launcher_test
