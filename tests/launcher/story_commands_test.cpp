// `wordgames check` and `wordgames play` run as the player runs them, and the folders and
// files the menu lists.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "story_shelf.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

const std::string kMenu = std::string(WORDGAMES_BIN_DIR) + "/wordgames";

struct CommandRun {
  int exit_code = -1;
  std::string output;
  std::string errors;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary folder, removed with what is in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-stories-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  fs::path Write(const std::string& name, const std::string& text) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  fs::path path_;
};

// The menu's executable with these arguments, standard input from `input`, no terminal.
CommandRun RunMenu(const std::vector<std::string>& arguments, const std::string& input = "") {
  TempFolder io;
  const fs::path in = io.Write("in", input);
  const fs::path out = io.Path() / "out";
  const fs::path err = io.Path() / "err";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int in_fd = ::open(in.c_str(), O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    std::vector<char*> argv{const_cast<char*>(kMenu.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(kMenu.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  CommandRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = Contents(out);
  run.errors = Contents(err);
  return run;
}

const std::string kGood =
    "title: Tiny Tale\nask: Give me a noun...\nwords: noun\nstory:\nOnce a {noun} sang.\n";

TEST(StoryCheck, ExitCodesAndMessagesForGoodBadAndUnreadableFiles) {
  TempFolder folder;
  const fs::path good = folder.Write("good.story", kGood);
  const fs::path bad = folder.Write("bad.story", kGood + "And {nuon}.\n");
  const fs::path missing = folder.Path() / "missing.story";

  const CommandRun clean = RunMenu({"check", good});
  EXPECT_EQ(clean.exit_code, 0);
  EXPECT_EQ(clean.errors, "");
  EXPECT_EQ(clean.output, "");

  const CommandRun problems = RunMenu({"check", good, bad});
  EXPECT_EQ(problems.exit_code, 1);
  EXPECT_EQ(problems.errors, bad.string() +
                                 ":6:6: the story uses {nuon}, which no \"words:\" or "
                                 "\"numbers:\" line asks for\n");

  const CommandRun unreadable = RunMenu({"check", bad, missing, folder.Path()});
  EXPECT_EQ(unreadable.exit_code, 2);
  EXPECT_NE(unreadable.errors.find(missing.string() + ": cannot be read: No such file"),
            std::string::npos)
      << unreadable.errors;
  EXPECT_NE(unreadable.errors.find(folder.Path().string() + ": cannot be read: it is a folder"),
            std::string::npos)
      << unreadable.errors;

  EXPECT_EQ(RunMenu({"check"}).exit_code, 2);
}

// `check --help` is the menu's help, not a file to check; after "--" a file may be named
// --help or start with a dash.
TEST(StoryCheck, HelpIsHelpAndDashDashEndsTheSwitches) {
  const CommandRun help = RunMenu({"check", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.output.rfind("Usage: wordgames [--plain]\n", 0), 0u) << help.output;
  EXPECT_EQ(help.errors, "");

  TempFolder folder;
  folder.Write("--help", kGood);
  folder.Write("-tale.story", kGood + "And {nuon}.\n");
  const std::string here = fs::current_path().string();
  fs::current_path(folder.Path());
  const CommandRun named_help = RunMenu({"check", "--", "--help"});
  const CommandRun dashed = RunMenu({"check", "--", "-tale.story"});
  const CommandRun refused = RunMenu({"check", "-tale.story"});
  fs::current_path(here);
  EXPECT_EQ(named_help.exit_code, 0) << named_help.errors;
  EXPECT_EQ(named_help.output, "");
  EXPECT_EQ(dashed.exit_code, 1);
  EXPECT_EQ(dashed.errors.rfind("-tale.story:6:6: ", 0), 0u) << dashed.errors;
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.errors, "wordgames: unknown argument '-tale.story' (see wordgames --help)\n");
}

TEST(StoryPlay, ABadFileGivesTheMessagesAndLeavesTheTerminalAlone) {
  TempFolder folder;
  const fs::path bad = folder.Write("bad.story", "ask: x\nwords: w\nstory:\n{w}\n");
  const CommandRun run = RunMenu({"play", bad}, "a\r\r\r");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, "") << "nothing is written before the file checks";
  EXPECT_EQ(run.errors, bad.string() + ":1:1: the story has no \"title:\" line\n");
  EXPECT_EQ(RunMenu({"play"}).exit_code, 2);
  EXPECT_EQ(RunMenu({"play", (folder.Path() / "none.story").string()}).exit_code, 2);
}

TEST(StoryPlay, AGoodFilePlaysFromRedirectedInputToItsEnd) {
  TempFolder folder;
  const fs::path good = folder.Write("good.story", kGood);
  const CommandRun run = RunMenu({"play", good}, "kettle\r\r\r");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_NE(run.output.find("Tiny Tale\r\n\r\nGive me a noun...\r\n? kettle\r\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\aPlease press Enter for the story to begin\r\n"
                            "Once a kettle sang.\r\n\r\nPress Enter to return to Menu...\r\n"),
            std::string::npos)
      << run.output;
}

TEST(StoryPlay, InputThatEndsTooEarlyStopsWithTheReportAndExitCodeZero) {
  TempFolder folder;
  const fs::path good = folder.Write("good.story", kGood);
  const CommandRun run = RunMenu({"play", good}, "kettle\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("Input past end of file in "), std::string::npos) << run.output;
}

TEST(ShippedStoryFiles, EachChecksClean) {
  std::vector<std::string> arguments{"check"};
  for (const auto& entry : fs::directory_iterator(WORDGAMES_STORY_FILES_DIR)) {
    arguments.push_back(entry.path().string());
  }
  ASSERT_GE(arguments.size(), 4u);
  const CommandRun run = RunMenu(arguments);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
}

struct FolderCase {
  const char* name;
  const char* xdg_data_home;
  const char* home;
  std::vector<std::string> expected;
};

class StoryFolderRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StoryFolderRule, FollowsTheXdgRules) {
  EXPECT_EQ(StoryFolders(GetParam().xdg_data_home, GetParam().home, "/usr/games"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoryFolderRule,
    ::testing::Values(
        FolderCase{"XdgSet",
                   "/data",
                   "/home/p",
                   {"/data/wordgames/stories", "/usr/games/../share/wordgames/stories"}},
        FolderCase{
            "XdgUnset",
            nullptr,
            "/home/p",
            {"/home/p/.local/share/wordgames/stories", "/usr/games/../share/wordgames/stories"}},
        FolderCase{
            "XdgEmpty",
            "",
            "/home/p",
            {"/home/p/.local/share/wordgames/stories", "/usr/games/../share/wordgames/stories"}},
        FolderCase{
            "XdgRelative",
            "data",
            "/home/p",
            {"/home/p/.local/share/wordgames/stories", "/usr/games/../share/wordgames/stories"}},
        FolderCase{"NoHome", nullptr, nullptr, {"/usr/games/../share/wordgames/stories"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(StoryShelf, ListsByTitleAndTheUsersFileHidesAnInstalledOne) {
  TempFolder user;
  TempFolder installed;
  user.Write("b.story", "title: banana Split\n");  // no words: does not check
  user.Write("same.story", kGood);
  user.Write("notes.txt", "title: Not A Story\n");
  installed.Write("same.story", "title: Hidden\n");
  installed.Write("a.story", "title: Apple Pie\nask: x\nwords: w\nstory:\n{w}\n");
  installed.Write("c.story", std::string("\xFF"));
  const auto stories = ListStories({user.Path(), installed.Path(), user.Path() / "none"});
  std::vector<std::string> titles;
  for (const ShelfStory& story : stories) titles.push_back(story.title + "|" + story.file_name);
  EXPECT_EQ(titles, (std::vector<std::string>{"Apple Pie|a.story", "banana Split|b.story",
                                              "|c.story", "Tiny Tale|same.story"}));
  EXPECT_FALSE(stories[0].problem.has_value());
  ASSERT_TRUE(stories[1].problem.has_value());
  EXPECT_EQ(*stories[1].problem,
            "b.story:1:1: the story asks for no words; add an \"ask:\" line and a \"words:\" line");
  ASSERT_TRUE(stories[2].problem.has_value());
  EXPECT_EQ(stories[2].problem->rfind("c.story:1:1: not UTF-8", 0), 0u) << *stories[2].problem;
  EXPECT_EQ(stories[3].path, (fs::canonical(user.Path()) / "same.story").string());
}

}  // namespace
}  // namespace launcher
