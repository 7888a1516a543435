// Each program, the menu and the games of games.list, started with an argument on a
// pseudo-terminal: --help and --version answer and end without touching the terminal, anything
// unknown is refused with exit code 2, and --plain is taken.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menu_session.hpp"
#include "support/listed_programs.hpp"

namespace launcher_test {
namespace {

const std::vector<std::string> kPrograms = support::ProgramNames();

struct Answer {
  std::string output;
  int status = -1;
};

Answer RunWith(const std::string& program, const std::string& argument) {
  support::PtySession pty({.argv = {std::string(WORDGAMES_BIN_DIR) + "/" + program, argument}});
  const std::optional<int> status = pty.WaitForExit(kPatience);
  return {pty.Output(), status.value_or(-1)};
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProgramArguments : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramArguments, HelpTellsUsageKeysManualAndVersion) {
  const std::string program = GetParam();
  const Answer answer = RunWith(program, "--help");
  EXPECT_EQ(ExitCode(answer.status), 0) << support::DescribeWaitStatus(answer.status);
  EXPECT_EQ(answer.output.find('\x1b'), std::string::npos) << answer.output;
  EXPECT_EQ(answer.output.rfind("Usage: " + program + " [--plain]\r\n", 0), 0u) << answer.output;
  EXPECT_NE(answer.output.find("Esc"), std::string::npos) << answer.output;
  EXPECT_NE(answer.output.find("WORDGAMES_SOUND=off"), std::string::npos);
  EXPECT_NE(answer.output.find("WORDGAMES_PRINTER"), std::string::npos);
  EXPECT_NE(answer.output.find("man " + program + "\r\n"), std::string::npos) << answer.output;
  EXPECT_NE(answer.output.find(program + " (wordgames) " WORDGAMES_VERSION "\r\n"),
            std::string::npos)
      << answer.output;
}

// Lines of at most 80 columns, and at most 23 of them: the shell's next prompt takes the
// window's 24th row, so the first line of the help is still in view.
TEST_P(ProgramArguments, HelpFitsAnEightyByTwentyFourWindow) {
  const std::string program = GetParam();
  const Answer answer = RunWith(program, "--help");
  ASSERT_EQ(ExitCode(answer.status), 0) << support::DescribeWaitStatus(answer.status);
  int lines = 0;
  for (std::size_t start = 0; start < answer.output.size();) {
    std::size_t end = answer.output.find("\r\n", start);
    if (end == std::string::npos) end = answer.output.size();
    const std::string line = answer.output.substr(start, end - start);
    std::size_t columns = 0;  // characters, not bytes
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
    ++lines;
    start = end + 2;
  }
  EXPECT_LE(lines, 23) << answer.output;
}

TEST_P(ProgramArguments, VersionIsOneLine) {
  const std::string program = GetParam();
  const Answer answer = RunWith(program, "--version");
  EXPECT_EQ(ExitCode(answer.status), 0) << support::DescribeWaitStatus(answer.status);
  EXPECT_EQ(answer.output, program + " (wordgames) " WORDGAMES_VERSION "\r\n");
}

TEST_P(ProgramArguments, AnUnknownArgumentIsRefusedInOneLine) {
  const std::string program = GetParam();
  for (const char* argument : {"--bogus", "story.txt", "-h"}) {
    const Answer answer = RunWith(program, argument);
    EXPECT_EQ(ExitCode(answer.status), 2) << argument;
    EXPECT_EQ(answer.output,
              program + ": unknown argument '" + argument + "' (see " + program + " --help)\r\n");
  }
}

// What --help and --version write is the program's work: when it cannot be written (a full
// disk) the program says so and fails, and a switch after "--" is no switch.
TEST_P(ProgramArguments, AnAnswerThatCannotBeWrittenFailsAndDashDashEndsTheSwitches) {
  const std::string program = GetParam();
  const std::string path = std::string(WORDGAMES_BIN_DIR) + "/" + program;
  for (const char* argument : {"--help", "--version"}) {
    FILE* pipe = ::popen(("'" + path + "' " + argument + " 2>&1 >/dev/full").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string errors;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      errors.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(ExitCode(status), 1) << argument << ": " << errors;
    EXPECT_EQ(errors, program + ": write error: No space left on device\n") << argument;
  }
  support::PtySession pty(
      {.argv = {std::string(WORDGAMES_BIN_DIR) + "/" + program, "--", "--help"}});
  const std::optional<int> status = pty.WaitForExit(kPatience);
  EXPECT_EQ(ExitCode(status.value_or(-1)), 2);
  EXPECT_EQ(pty.Output(), program + ": unknown argument '--help' (see " + program + " --help)\r\n");
}

// --plain is taken: the program runs and takes the terminal over, instead of refusing it.
TEST_P(ProgramArguments, PlainIsTakenAndTheProgramRunsAsLines) {
  const std::string program = GetParam();
  support::PtySession pty({.argv = {std::string(WORDGAMES_BIN_DIR) + "/" + program, "--plain"}});
  // Plain lines: the first screen's text arrives without the terminal being taken over.
  ASSERT_TRUE(pty.ReadUntil(
      [&] { return pty.Output().find_first_not_of("\r\n ") != std::string::npos; }, kPatience))
      << pty.Output();
  EXPECT_EQ(pty.Output().find("unknown argument"), std::string::npos);
  EXPECT_EQ(pty.Output().find('\x1b'), std::string::npos) << pty.Output();
  EXPECT_TRUE(support::SameTerminalModes(pty.Termios(), pty.TermiosAtStart()));
  EXPECT_FALSE(pty.WaitForExit(std::chrono::milliseconds(0)).has_value());
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramArguments, ::testing::ValuesIn(kPrograms));

}  // namespace
}  // namespace launcher_test
