// Installing into a fresh prefix puts the menu, the games and the manual pages where the
// README says, and the installed menu starts an installed game.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "menu_choice.hpp"
#include "menu_session.hpp"
#include "shipped_titles.hpp"

#include "support/listed_programs.hpp"

namespace launcher_test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, not an error, so the callers' checks have to
// notice it.
std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One installation serves all tests of the suite, because running cmake for each would be slow.
// The prefix is therefore shared state: a test that changed or removed an installed file would
// affect those after it.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the folder's real name over the six X in place, so the pattern must be a
    // writable string, and prefix_ is set only after the call.
    std::string pattern = (fs::temp_directory_path() / "wordgames-prefix-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = new fs::path(pattern);
    // The quotes keep a path with blanks one argument. Only standard output is dropped, so cmake's
    // errors still reach the test log.
    const std::string command = "cmake --install '" + std::string(WORDGAMES_BUILD_DIR) +
                                "' --prefix '" + prefix_->string() + "' >/dev/null";
    install_status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    // With an error code remove_all reports a failure there instead of throwing, so leftovers in
    // the temporary folder do not fail the tests.
    fs::remove_all(*prefix_, ignored);
    delete prefix_;
  }
  // A failed assertion here keeps the test's body from running, so a broken installation is
  // reported as such and not as many missing files.
  void SetUp() override { ASSERT_EQ(install_status_, 0) << "cmake --install failed"; }

  static fs::path* prefix_;
  static int install_status_;
};

fs::path* Installed::prefix_ = nullptr;
// Starts as a failure, so only a finished install command can set it to 0.
int Installed::install_status_ = -1;

TEST_F(Installed, ProgramsAreInTheGamesFolder) {
  for (const std::string& program : support::ProgramNames()) {
    const fs::path file = *prefix_ / "games" / program;
    struct stat info {};
    // stat follows symbolic links, so the mode checked below is that of the program itself.
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << file << " is not installed";
    EXPECT_TRUE(S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR)) << file;
  }
}

// The output of a shell command line, which the test builds from its own paths.
std::string CommandOutput(const std::string& command) {
  // A command that cannot be started gives an empty text and its exit status is not kept, so
  // callers judge by the output alone.
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

TEST_F(Installed, CompressedManualPageInSectionSixForEveryName) {
  const fs::path man6 = *prefix_ / "share/man/man6";
  const fs::path page = man6 / "wordgames.6.gz";
  // Searching backwards from position 0 can match only there: the result is 0 when the page begins
  // with this text and npos otherwise.
  EXPECT_EQ(CommandOutput("gzip -dc '" + page.string() + "'").rfind(".TH WORDGAMES 6", 0), 0u);
  for (const std::string& game : support::GameNames()) {
    const fs::path link = man6 / (std::string(game) + ".6.gz");
    ASSERT_TRUE(fs::is_symlink(link)) << link;
    // The link's target is a bare file name, so it is looked up in the link's own folder, wherever
    // the prefix lies.
    EXPECT_EQ(fs::read_symlink(link), "wordgames.6.gz") << game;
    // Read by path from another folder, as man -l does, the page is the whole manual.
    if (fs::exists("/usr/bin/man")) {
      EXPECT_NE(CommandOutput("cd / && MANWIDTH=80 man -l '" + link.string() + "' 2>&1")
                    .find("WORDGAMES(6)"),
                std::string::npos)
          << game;
    }
  }
}

TEST_F(Installed, DocumentationIsThePlayersGuideWithCopyrightAndChangelog) {
  const fs::path doc = *prefix_ / "share/doc/wordgames";
  const std::string guide = Contents(doc / "README.md");
  EXPECT_NE(guide.find("## Keys"), std::string::npos);
  EXPECT_NE(guide.find("iconv -f CP437"), std::string::npos);
  EXPECT_EQ(guide.find("tools/check"), std::string::npos);
  EXPECT_EQ(guide.find("developers -->"), std::string::npos);
  EXPECT_EQ(
      Contents(doc / "copyright")
          .rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
      0u);
  // The closing bracket right after the version makes the match exact: an entry for 1.20 would not
  // pass for 1.2.
  EXPECT_EQ(CommandOutput("gzip -dc '" + (doc / "changelog.gz").string() + "'")
                .rfind("wordgames (" WORDGAMES_VERSION ") ", 0),
            0u);
}

// The guide is for players, who have no source tree: it names none of its folders (the
// installed paths that end in the same names, such as share/wordgames/stories, are others).
TEST_F(Installed, TheGuideNamesNoSourceFolder) {
  const std::string guide = Contents(*prefix_ / "share/doc/wordgames/README.md");
  ASSERT_FALSE(guide.empty());
  // A character before the match that makes the folder's name the tail of a longer path or word.
  // In "share/man/" the slash before "man/" excuses it; a blank or a quote there would not. The
  // cast is needed because isalnum is undefined for negative values, which bytes outside ASCII can
  // have.
  const auto part_of_a_name = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' ||
           c == '-' || c == '~';
  };
  int folders = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(WORDGAMES_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with('.') || name.starts_with("build")) continue;
    ++folders;
    // The search goes on one character after each match, so an excused first mention does not hide
    // a later bare one.
    for (std::size_t at = guide.find(name + "/"); at != std::string::npos;
         at = guide.find(name + "/", at + 1)) {
      // A match at position 0 has no character before it and counts as a source folder; testing
      // that first keeps the index in range.
      EXPECT_TRUE(at > 0 && part_of_a_name(guide[at - 1]))
          << "the source folder " << name << "/ in: "
          << guide.substr(guide.rfind('\n', at) + 1, guide.find('\n', at) - guide.rfind('\n', at));
    }
  }
  // Without this a wrong or nearly empty source folder would pass, since the loop would have
  // nothing to look for.
  EXPECT_GE(folders, 5) << "the source tree's folders were found";
}

TEST_F(Installed, StoryFilesAndTheirFormatsPage) {
  // The source folder leads the loop, so a story added there but not installed fails: its
  // installed copy reads as empty and differs from the original.
  for (const auto& entry : fs::directory_iterator(WORDGAMES_STORY_FILES_DIR)) {
    const fs::path installed = *prefix_ / "share/wordgames/stories" / entry.path().filename();
    EXPECT_EQ(Contents(installed), Contents(entry.path())) << installed;
  }
  const fs::path page = *prefix_ / "share/man/man5/wordgames-story.5.gz";
  EXPECT_EQ(CommandOutput("gzip -dc '" + page.string() + "'").rfind(".TH WORDGAMES-STORY 5", 0),
            0u);
}

TEST_F(Installed, TheInstalledMenuListsTheInstalledStories) {
  MenuSession menu((*prefix_ / "games/wordgames").string());
  ASSERT_TRUE(menu.TakenOver());
  // The first that fit the rows the games leave, in the order of their titles.
  for (const std::string& title : FirstShippedTitles(launcher::kOwnFilesShown)) {
    EXPECT_TRUE(menu.Shows(title)) << title << "\n" << menu.ScreenText();
  }
  menu.Pty().Write("\x1b");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
}

TEST_F(Installed, TheInstalledMenuStartsAnInstalledGame) {
  MenuSession menu((*prefix_ / "games/wordgames").string());
  ASSERT_TRUE(menu.TakenOver());
  // Waiting for this entry makes sure the menu is drawn before the key that chooses a game is
  // sent.
  ASSERT_TRUE(menu.Shows(support::QuitEntryText()));
  menu.Pty().Write("1");
  ASSERT_TRUE(menu.Shows("What is your name?")) << menu.ScreenText();
  // The game must hold the terminal before it gets the next byte, which is the one Ctrl-C sends.
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write("\x03");
  ASSERT_TRUE(menu.Shows("Hit any key to return to system")) << menu.ScreenText();
  // The game's closing message waits for a key, and only after that does the menu come back to
  // take the Esc below.
  ASSERT_TRUE(menu.PressKeyUntilMenuReturns("x")) << menu.ScreenText();
  menu.Pty().Write("\x1b");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace launcher_test
