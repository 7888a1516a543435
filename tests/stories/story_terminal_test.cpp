// Each story game played on a pseudo-terminal, a line at a time as a player types: the story page
// the terminal shows at the closing prompt is the screen the console's model holds there.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sessions.hpp"
#include "story_catalog.hpp"
#include "support/frame_check.hpp"
#include "support/played_on_terminal.hpp"

namespace stories::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kClosingPrompt = "Press Enter to return to Menu...";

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
  const std::optional<console::Frame> expected =
      support::ModelAtFirstWaitShowing(game.program, game.run, session.input, kClosingPrompt);
  ASSERT_TRUE(expected.has_value()) << game.name << " never reached its closing prompt";

  support::PlayedOnTerminal played(game.name);
  std::vector<std::string> lines = Lines(session.input);
  ASSERT_FALSE(lines.empty());
  const std::string last_enter = lines.back();
  lines.pop_back();  // the Enter at the closing prompt comes after the comparison
  ASSERT_TRUE(played.TypeLines(lines));
  ASSERT_TRUE(played.WaitsAt(kClosingPrompt)) << "never reached the closing prompt";
  EXPECT_TRUE(
      support::TerminalShows(played.Terminal(), *expected, {.truecolor = false, .utf8 = true}));
  played.Pty().Write(last_enter);
  std::optional<int> status = played.Pty().WaitForExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_FALSE(played.Terminal().AlternateScreen());
}

INSTANTIATE_TEST_SUITE_P(Games, StoryOnATerminal, ::testing::ValuesIn(Sessions()),
                         [](const auto& test) { return test.param.game; });

}  // namespace
}  // namespace stories::testing
