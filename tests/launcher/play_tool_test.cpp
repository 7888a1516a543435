// tools/play, the way into the games from the source folder: a name it does not know is
// answered with the names it knows and exit code 2, --help explains both forms.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/listed_programs.hpp"

namespace launcher_test {
namespace {

struct ToolRun {
  std::string output;
  int exit_code = -1;
};

ToolRun Play(const std::string& arguments) {
  ToolRun run;
  const std::string command = "'" WORDGAMES_SOURCE_DIR "/tools/play' " + arguments + " 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      run.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  }
  return run;
}

TEST(PlayTool, AnUnknownNameListsTheGamesAndTheMenu) {
  const ToolRun run = Play("nosuchgame");
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find("nosuchgame"), std::string::npos) << run.output;
  for (const std::string& name : support::ProgramNames()) {
    EXPECT_NE(run.output.find(name), std::string::npos) << name;
  }
}

TEST(PlayTool, HelpExplainsBothForms) {
  const ToolRun run = Play("--help");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("tools/play          "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tools/play NAME"), std::string::npos) << run.output;
}

// As every program's help: within 80 columns, and 23 lines with the shell's prompt after them.
TEST(PlayTool, HelpFitsAnEightyByTwentyFourWindow) {
  const ToolRun run = Play("--help");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  int lines = 0;
  for (std::size_t start = 0; start < run.output.size();) {
    std::size_t end = run.output.find('\n', start);
    if (end == std::string::npos) end = run.output.size();
    const std::string line = run.output.substr(start, end - start);
    std::size_t columns = 0;  // characters, not bytes
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
    ++lines;
    start = end + 1;
  }
  EXPECT_LE(lines, 23) << run.output;
}

}  // namespace
}  // namespace launcher_test
