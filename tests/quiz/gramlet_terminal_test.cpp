// The quiz played on a pseudo-terminal, a key at a time, one wrong answer included: its farewell
// screen is the screen the console's model holds there, and it ends cleanly.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/frame_check.hpp"
#include "support/gramlet.hpp"
#include "support/played_on_terminal.hpp"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kFarewellPrompt = "Press Enter to continue...";
// Name, a wrong noun, then every answer right, and the Enter at the farewell.
const std::vector<std::string> kLines = {"Ann\r", "1\r", "2\r", "3\r", "4\r", "1\r"};

TEST(GramletOnATerminal, FarewellScreenIsTheModelsAndTheQuizEndsCleanly) {
  std::string input;
  for (const std::string& line : kLines) input += line;
  const std::optional<console::Frame> expected = support::ModelAtFirstWaitShowing(
      quiz::kProgramName, quiz::Quiz, input + "\r", kFarewellPrompt);
  ASSERT_TRUE(expected.has_value());

  support::PlayedOnTerminal quiz("gramlet");
  ASSERT_TRUE(quiz.TypeLines(kLines));
  // The wrong answer's melody plays on while the quiz goes on; the farewell waits for Enter.
  ASSERT_TRUE(quiz.WaitsAt(kFarewellPrompt));
  EXPECT_TRUE(
      support::TerminalShows(quiz.Terminal(), *expected, {.truecolor = false, .utf8 = true}));
  EXPECT_GE(quiz.Terminal().Bells(), 8) << "two bells for each right answer";

  quiz.Pty().Write("\r");
  std::optional<int> status = quiz.Pty().WaitForExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << support::DescribeWaitStatus(*status);
  EXPECT_FALSE(quiz.Terminal().AlternateScreen());
}

}  // namespace
