// A seventh game added as the README says, in a scratch copy of the tree: one block at the end
// of games.list and one story file, nothing else. The copy builds; the new game is installed,
// known to tools/play, and played from the menu on a terminal and in the browser's page (every
// screen held against the native console's by tests/web's harness). Two builds of the programs
// make it slow, so tools/check runs it as a step of its own: build/bin/added_game_tests.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu_session.hpp"

namespace added_game_test {
namespace {

namespace fs = std::filesystem;
using launcher_test::MenuSession;

const fs::path kWork = fs::path(WORDGAMES_BUILD_DIR) / "added_game";
const fs::path kTree = kWork / "tree";

// The block and the file a developer writes for the new game.
constexpr const char* kEntry =
    "\n"
    "game: fridge\n"
    "file: stories/games/fridge.story\n"
    "menu: The Fridge Note: who ate the food\n"
    "help: A word game: \"The Fridge Note\", left for a flatmate who ate the food.\n";
constexpr const char* kStory =
    "title: The Fridge Note\n"
    "colors: yellow on blue\n"
    "\n"
    "ask: Give me 2 adjectives...\n"
    "words: adjective1 adjective2\n"
    "ask: Give me a food...\n"
    "word: food\n"
    "ask: Give me a number...\n"
    "number: hours\n"
    "\n"
    "story:\n"
    "|Dear flatmate,\n"
    "\n"
    "Whoever ate my {adjective1} {food}: I know it was you. I waited\n"
    "{hours} hours for it to be {adjective2} enough.\n";

struct Command {
  int status = -1;
  std::string output;
};

// A shell command line's exit status and output (standard error too).
Command RunShell(const std::string& command) {
  Command run;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      run.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::string Jobs() {
  const char* jobs = std::getenv("JOBS");
  return jobs != nullptr && *jobs != '\0' ? jobs : "4";
}

class AddedGame : public ::testing::Test {
 protected:
  // The scratch tree with the new game, and its native build: once for all the cases.
  static void SetUpTestSuite() {
    fs::remove_all(kWork);
    fs::create_directories(kTree);
    const fs::path source(WORDGAMES_SOURCE_DIR);
    Command copied =
        RunShell("tar -C " + Quoted(source) +
                 " --exclude='./build*' --exclude=./.git --exclude=./tests/web/node_modules"
                 " -cf - . | tar -C " +
                 Quoted(kTree) + " -xf -");
    if (copied.status != 0) {
      *failure_ = "copying the tree: " + copied.output;
      return;
    }
    std::ofstream(kTree / "games.list", std::ios::app) << kEntry;
    std::ofstream(kTree / "stories/games/fridge.story") << kStory;
    // The programs and what is installed with them, and the native screens the page is held
    // against; not the tests.
    std::string targets = "wordgames packaged_files web_reference_screens";
    std::ifstream list(kTree / "games.list");
    for (std::string line; std::getline(list, line);) {
      if (line.starts_with("game: ")) targets += " " + line.substr(6);
    }
    const Command built =
        RunShell("cmake -S " + Quoted(kTree) + " -B " + Quoted(kTree / "build") +
                 " -DWORDGAMES_TESTS=ON -DWORDGAMES_BENCHMARKS=OFF"
                 " -DWORDGAMES_WERROR=ON >/dev/null && cmake --build " +
                 Quoted(kTree / "build") + " -j " + Jobs() + " --target " + targets);
    if (built.status != 0) *failure_ = "the native build: " + built.output;
  }

  void SetUp() override { ASSERT_TRUE(failure_->empty()) << *failure_; }

  static fs::path Bin() { return kTree / "build/bin"; }

  static inline std::string* failure_ = new std::string;
};

TEST_F(AddedGame, ItsProgramSaysWhatItIs) {
  const Command help = RunShell(Quoted(Bin() / "fridge") + " --help");
  EXPECT_EQ(help.status, 0) << help.output;
  EXPECT_NE(help.output.find("Usage: fridge"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("\"The Fridge Note\", left for a flatmate"), std::string::npos)
      << help.output;
}

TEST_F(AddedGame, IsInstalledWithItsManualLink) {
  const fs::path prefix = kWork / "prefix";
  const Command installed =
      RunShell("cmake --install " + Quoted(kTree / "build") + " --prefix " + Quoted(prefix));
  ASSERT_EQ(installed.status, 0) << installed.output;
  EXPECT_TRUE(fs::exists(prefix / "games/fridge"));
  EXPECT_EQ(fs::read_symlink(prefix / "share/man/man6/fridge.6.gz"), "wordgames.6.gz");
}

TEST_F(AddedGame, ToolsPlayKnowsIt) {
  const Command help = RunShell(Quoted(kTree / "tools/play") + " --help");
  EXPECT_EQ(help.status, 0) << help.output;
  EXPECT_NE(help.output.find("blabby fridge"), std::string::npos) << help.output;
}

// On a terminal: the seventh entry, Quit the eighth, and the game played to its end.
TEST_F(AddedGame, IsPlayedFromTheMenuOnATerminal) {
  MenuSession menu((Bin() / "wordgames").string());
  ASSERT_TRUE(menu.Shows("7  fridge    The Fridge Note: who ate the food")) << menu.ScreenText();
  // With the shipped files listed below the games, one row fewer of them: nothing scrolls.
  EXPECT_EQ(menu.RowOf(launcher_test::kMenuTitle), 3) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("Grand Opening")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("8  Quit")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("Press 1 to 8,")) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write("7");
  ASSERT_TRUE(menu.Shows("Give me 2 adjectives...")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("The Fridge Note")) << menu.ScreenText();
  for (const char* entry : {"soft\r", "green\r", "cheese\r", "3\r"}) menu.Pty().Write(entry);
  ASSERT_TRUE(menu.Shows("for the story to begin")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows("Whoever ate my soft cheese")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("I waited 3 hours for it to be")) << menu.ScreenText();
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("\r")) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("7  fridge")) << menu.ScreenText();
  menu.Pty().Write("8");
  const int status = menu.ExitStatus();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// In the page: the site built from the same tree, and the new game played from its menu by
// tests/web's harness, each screen as the native console's; the menu's Quit key is the eighth.
TEST_F(AddedGame, IsPlayedFromTheMenuInThePage) {
  const fs::path site_build = kTree / "build-web-site";
  const Command built = RunShell("export NODE_PATH=/usr/share/nodejs && emcmake cmake -S " +
                                 Quoted(kTree) + " -B " + Quoted(site_build) +
                                 " -DWORDGAMES_TESTS=OFF -DWORDGAMES_WERROR=ON"
                                 " -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build " +
                                 Quoted(site_build) + " -j " + Jobs());
  ASSERT_EQ(built.status, 0) << built.output;
  // The harness's browser driver, installed in the tree the test comes from.
  fs::create_directory_symlink(fs::path(WORDGAMES_SOURCE_DIR) / "tests/web/node_modules",
                               kTree / "tests/web/node_modules");
  const Command played = RunShell("node " + Quoted(kTree / "tests/web/play_test.mjs") + " " +
                                  Quoted(site_build / "site") + " " +
                                  Quoted(Bin() / "web_reference_screens") + " fridge menu");
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("ok fridge: "), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("ok the menu ends by its Quit key"), std::string::npos)
      << played.output;
}

}  // namespace
}  // namespace added_game_test
