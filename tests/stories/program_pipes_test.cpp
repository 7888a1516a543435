// The built programs, each in a session of its own without a terminal, with pipes for
// standard input and output.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "errors/run_time_error.hpp"
#include "program_run.hpp"
#include "sessions.hpp"
#include "support/kept_transcript.hpp"
#include "support/temporary_folder.hpp"

namespace stories {
namespace {

using testing::Session;

// WORDGAMES_BIN_DIR has to expand to a string literal. Making it a std::string first lets the +
// signs join text.
std::string ProgramPath(const std::string& game) {
  return std::string(WORDGAMES_BIN_DIR) + "/" + game;
}

// The suite made from this fixture is registered under the prefix Games/, so it stays apart from
// the plain TEST cases below that also use the name ProgramPipes.
class ProgramPipes : public ::testing::TestWithParam<Session> {};

TEST_P(ProgramPipes, OutputIsTheTranscript) {
  const Session& session = GetParam();
  const testing::ProgramResult result =
      testing::RunProgramWithPipes(ProgramPath(session.game), session.input);
  support::ExpectRedirectedOutput(session.game, result.output);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_code, 0);
}

// The game's name becomes the end of the test's name, so no two sessions may share a game, and
// gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Games, ProgramPipes, ::testing::ValuesIn(testing::Sessions()),
                         [](const auto& test) { return test.param.game; });

// Running out of input prints a report but still counts as a normal exit, so the exit code alone
// doesn't show that the game stopped early. The kept transcript does.
TEST(ProgramPipes, EmptyInputStopsAtTheFirstReadWithExitCodeZero) {
  const testing::ProgramResult result = testing::RunProgramWithPipes(ProgramPath("motorad"), "");
  support::ExpectRedirectedOutput("motorad-empty-input", support::MaskReportAddress(result.output));
  EXPECT_EQ(result.exit_code, 0);
}

// With no terminal at all there is nothing to describe: the terminfo library is never loaded.
TEST(ProgramPipes, ARedirectedGameNeverLoadsTheTerminfoLibrary) {
  support::TemporaryFolder folder;
  // The loader adds a dot and the process id to this name, so the file's final name isn't known
  // here. That is why the whole folder is read further down.
  const std::string report = (folder.Path() / "ld").string();
  // The dynamic loader reads these variables when a program starts, so they must be set before the
  // run. They are removed right after it so that programs started by later tests don't write
  // reports too.
  setenv("LD_DEBUG", "files", 1);
  setenv("LD_DEBUG_OUTPUT", report.c_str(), 1);
  const testing::ProgramResult result =
      testing::RunProgramWithPipes(ProgramPath("motorad"), std::string(40, '\r'));
  unsetenv("LD_DEBUG");
  unsetenv("LD_DEBUG_OUTPUT");
  EXPECT_EQ(result.exit_code, 0);
  std::string loaded;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::ifstream in(entry.path());
    loaded.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Without this check an empty report would pass the next one, as a library can't be found in
  // text that was never written.
  EXPECT_NE(loaded.find("libc.so"), std::string::npos) << "the loader's report is there";
  EXPECT_EQ(loaded.find("libtinfo"), std::string::npos) << loaded;
}

TEST(ProgramPipes, InputEndingAtTheClosingPromptStopsThere) {
  // Every entry of the session but the last Enter: the report follows the closing prompt.
  Session session = testing::Sessions().front();
  // The rest of the test uses trekfoot's transcript, so a new order of the sessions has to stop it
  // here.
  ASSERT_EQ(session.game, "trekfoot");
  session.input.pop_back();
  const std::string played = support::KeptTranscript("trekfoot.redirected");
  // The expected text is the transcript with the report added at its end, which only fits if the
  // transcript stops at the closing prompt.
  ASSERT_TRUE(played.ends_with("Press Enter to return to Menu...$\n"));
  const testing::ProgramResult result =
      testing::RunProgramWithPipes(ProgramPath("trekfoot"), session.input);
  support::ExpectSameLines(
      "trekfoot.redirected and the report",
      played +
          "Input past end of file in line No line number in module TREKFOOT at address "
          "XXXX:XXXX$\n",
      support::ReadableOutput(support::MaskReportAddress(result.output)));
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace stories
