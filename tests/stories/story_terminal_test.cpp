// Each story game played on a pseudo-terminal, a line at a time as a player types: the story page
// the terminal shows at the closing prompt is the screen the console's model holds there.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/scripted_run.hpp"
#include "console/terminal_frame.hpp"
#include "sessions.hpp"
#include "story_catalog.hpp"
#include "support/frame_check.hpp"
#include "support/pty_session.hpp"
#include "support/vterm_screen.hpp"

namespace stories::testing {
namespace {

using namespace std::chrono_literals;
using support::PtySession;
using support::VTermScreen;

constexpr std::string_view kClosingPrompt = "Press Enter to return to Menu...";

bool ScreenHas(const console::TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    if (console::ScreenRow(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The model's screen when the game first waits at its closing prompt.
console::Frame ModelAtClosingPrompt(const Game& game, const std::string& input) {
  static std::optional<console::Frame> captured;
  captured.reset();
  console::ScriptedRun run;
  run.input = input;
  run.on_key_wait = [](const console::TextScreen& screen) {
    if (!captured && ScreenHas(screen, kClosingPrompt)) captured = console::FrameOf(screen);
  };
  console::RunScripted(game.program, game.run, run);
  EXPECT_TRUE(captured.has_value()) << game.name << " never reached its closing prompt";
  return captured.value_or(console::Frame{});
}

std::vector<std::string> Lines(const std::string& input) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = input.find('\r', start)) != std::string::npos; start = end + 1) {
    lines.push_back(input.substr(start, end + 1 - start));
  }
  return lines;
}

class StoryOnATerminal : public ::testing::TestWithParam<Session> {};

TEST_P(StoryOnATerminal, ClosingScreenIsTheModelsAndTheGameEndsCleanly) {
  const Session& session = GetParam();
  const Game& game = GameNamed(session.game);
  const console::Frame expected = ModelAtClosingPrompt(game, session.input);

  PtySession pty(PtySession::Options{.argv = {std::string(WORDGAMES_BIN_DIR) + "/" + game.name},
                                     .columns = 80,
                                     .rows = 25,
                                     .environment = {"LC_ALL=C.UTF-8", "COLORTERM="}});
  VTermScreen terminal(25, 80);
  pty.OnOutput([&](std::string_view bytes) { terminal.Feed(bytes); });
  // Keys typed before the game has the terminal would be flushed with the terminal's old modes.
  auto waiting_for_a_key = [&] { return terminal.AlternateScreen() && terminal.CursorVisible(); };

  std::vector<std::string> lines = Lines(session.input);
  ASSERT_FALSE(lines.empty());
  const std::string last_enter = lines.back();
  lines.pop_back();  // the Enter at the closing prompt comes after the comparison
  for (const std::string& line : lines) {
    ASSERT_TRUE(pty.ReadUntil(waiting_for_a_key, 10s)) << "the game stopped asking";
    for (char key : line) {
      const std::size_t shown = pty.Output().size();
      pty.Write(std::string(1, key));
      pty.ReadUntil([&] { return pty.Output().size() > shown; }, 1s);  // its echo
    }
    pty.ReadUntil([] { return false; }, 20ms);  // the next prompt
  }
  ASSERT_TRUE(pty.ReadUntil(
      [&] {
        return waiting_for_a_key() && terminal.CursorRow() >= 1 &&
               terminal.RowText(terminal.CursorRow()).find(kClosingPrompt) != std::string::npos;
      },
      10s))
      << "never reached the closing prompt";
  EXPECT_TRUE(support::TerminalShows(terminal, expected, {.truecolor = false, .utf8 = true}));
  pty.Write(last_enter);
  std::optional<int> status = pty.WaitForExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_FALSE(terminal.AlternateScreen());
}

INSTANTIATE_TEST_SUITE_P(Games, StoryOnATerminal, ::testing::ValuesIn(Sessions()),
                         [](const auto& info) { return info.param.game; });

}  // namespace
}  // namespace stories::testing
