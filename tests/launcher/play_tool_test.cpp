// tools/play, the way into the games from the source folder: a name it does not know is
// answered with the names it knows and exit code 2, --help explains both forms.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/listed_programs.hpp"
#include "support/temporary_folder.hpp"

namespace launcher_test {
namespace {

struct ToolRun {
  std::string output;
  int exit_code = -1;
};

ToolRun RunCommand(const std::string& command) {
  ToolRun run;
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

ToolRun Play(const std::string& arguments) {
  return RunCommand("'" WORDGAMES_SOURCE_DIR "/tools/play' " + arguments + " 2>&1");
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

// The site's packages as tools/play --web asks for them, on a machine (as root) where every
// Debian package but npm is installed: an npm command that came with node (which conflicts
// with Debian's npm package) is enough, and only without one is the package installed.
TEST(PlayTool, TheSiteTakesTheNpmCommandThereIsAndInstallsThePackageOnlyWithoutOne) {
  for (const bool npm_there : {true, false}) {
    SCOPED_TRACE(npm_there ? "npm there" : "no npm");
    const support::TemporaryFolder folder("play-tool");
    const std::filesystem::path bin = folder.Path();
    const auto script = [&](const std::string& name, const std::string& body) {
      std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
      std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
    };
    script("dpkg-query", R"([ "$3" = npm ] || echo "install ok installed")");
    script("apt-get", R"(echo "apt-get $*")");
    script("id", "echo 0");
    std::filesystem::create_symlink("/usr/bin/grep", bin / "grep");
    if (npm_there) script("npm", "exit 0");
    const ToolRun run =
        RunCommand("/bin/bash -c 'source \"" WORDGAMES_SOURCE_DIR "/tools/packages.sh\"; PATH=\"" +
                   bin.string() + "\"; ensure_packages \"${WEB_PACKAGES[@]}\" && ensure_npm' 2>&1");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("Installing npm") != std::string::npos, !npm_there) << run.output;
  }
}

}  // namespace
}  // namespace launcher_test
