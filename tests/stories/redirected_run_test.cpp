// Each game run in-process with standard input and output redirected: the whole output, byte
// for byte, against the session's kept transcript.

#include <gtest/gtest.h>

#include "errors/run_time_error.hpp"
#include "sessions.hpp"
#include "story_catalog.hpp"
#include "support/kept_transcript.hpp"
#include "testing/scripted_run.hpp"

namespace stories {
namespace {

using testing::GameNamed;
using testing::Session;

class RedirectedRun : public ::testing::TestWithParam<Session> {};

TEST_P(RedirectedRun, OutputIsTheTranscript) {
  const Session& session = GetParam();
  const testing::Game& game = GameNamed(session.game);
  // Both widths are held against the same transcript, so redirected output must not depend on the
  // width the screen had at the start.
  for (int start_width : {40, 80}) {
    SCOPED_TRACE("start width " + std::to_string(start_width));
    console::ScriptedRun run;
    run.input = session.input;
    run.output_redirected = true;
    run.start_width = start_width;
    const console::ScriptedResult result = console::RunScripted(game.program, game.run, run);
    support::ExpectRedirectedOutput(session.game, result.output);
    // The error code is checked apart from the exit code because a run that stops with an error
    // also exits with 0, as the next test shows.
    EXPECT_EQ(result.error_code, 0);
    EXPECT_EQ(result.exit_code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, RedirectedRun, ::testing::ValuesIn(testing::Sessions()),
                         [](const auto& test) { return test.param.game; });

// "Tom" is complete, while "war" is cut off before its Enter. A partial entry must not be taken as
// an answer: the read fails with the end-of-input error.
TEST(RedirectedRun, InputEndingInsideAnEntryStopsWithTheReport) {
  const testing::Game& game = GameNamed("woo");
  console::ScriptedRun run;
  run.input = "Tom\rwar";  // the second entry never gets its Enter
  run.output_redirected = true;
  const console::ScriptedResult result = console::RunScripted(game.program, game.run, run);
  support::ExpectRedirectedOutput("woo-input-ends-inside-an-entry",
                                  support::MaskReportAddress(result.output));
  EXPECT_EQ(result.error_code, console::kInputPastEndOfFile);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(RedirectedRun, ReportAddressesNameTheReadThatFailed) {
  // Input that ends at different reads gives reports from different places of the script.
  const testing::Game& game = GameNamed("motorad");
  std::string addresses[2];
  // The first run ends before any entry. The second supplies ten, each closed by its own Enter, so
  // it fails at a later read.
  const char* inputs[2] = {"", "a\rb\rc\rd\re\rf\rg\rh\ri\rj\r"};
  for (int i = 0; i < 2; ++i) {
    console::ScriptedRun run;
    run.input = inputs[i];
    run.output_redirected = true;
    const std::string output = console::RunScripted(game.program, game.run, run).output;
    const auto at = output.find("at address ");
    // The test must stop here if the text is missing: npos + 11 wraps round to 10, and substr
    // would then compare unrelated output.
    ASSERT_NE(at, std::string::npos) << output;
    // "at address " is 11 characters long, and the address after it, of the form XXXX:XXXX, takes
    // 9.
    addresses[i] = output.substr(at + 11, 9);
  }
  EXPECT_NE(addresses[0], addresses[1]);
}

}  // namespace
}  // namespace stories
