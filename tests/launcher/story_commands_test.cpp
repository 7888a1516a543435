// `wordgames check` and `wordgames play` run as the player runs them, and the folders and
// files the menu lists.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "games/game_list.hpp"
#include "shelf.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Runs the built menu and games as child processes and compares their exit codes and exact output,
// then calls the shelf's folder and listing code directly. RunMenu hands its arguments to
// RunCommand, which gives the child files as its standard streams and returns their contents as
// strings. The story and quiz files are written into a TempFolder, which must outlive the runs
// that read them. Places in the expected messages are line and column of the text written here, so
// a change to a sample moves them. Children inherit the test process's environment and current
// folder, which some tests change.
const std::string kMenu = std::string(WORDGAMES_BIN_DIR) + "/wordgames";

// The two streams are kept apart so that a test can demand silence on one and an exact message on
// the other. An exit code of -1 means that the child did not end by exiting.
struct CommandRun {
  int exit_code = -1;
  std::string output;
  std::string errors;
};

// Binary mode keeps each "\r\n" as the program wrote it. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary folder, removed with what is in it.
class TempFolder {
 public:
  // The constructor throws if no folder can be made, so no test goes on with an empty path.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-stories-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  // The error code overload keeps a failed removal from throwing out of the destructor, which
  // would end the whole test program.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  // The name may contain folders, which are made first. The stream is a temporary that closes at
  // the end of its statement, so the file is complete on disk before its path is returned.
  fs::path Write(const std::string& name, const std::string& text) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  fs::path path_;
};

// A program with these arguments, standard input from `input`, no terminal.
CommandRun RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input = "") {
  // Files rather than pipes hold the streams: a child with much output cannot block on a full
  // pipe, so the parent can simply wait for it. The folder goes when this function returns, after
  // both outputs have been read.
  TempFolder io;
  const fs::path in = io.Write("in", input);
  const fs::path out = io.Path() / "out";
  const fs::path err = io.Path() / "err";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    // These opens run in the child, after setsid has cut it off from the controlling terminal; the
    // parent's own streams stay as they were.
    const int in_fd = ::open(in.c_str(), O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer. If it returns at all it has
    // failed, and the child leaves with 127 without running the test program's exit handlers.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  CommandRun run;
  // A child killed by a signal gives -1, so a crash cannot pass for any of the exit codes the
  // tests expect.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = Contents(out);
  run.errors = Contents(err);
  return run;
}

// The menu's executable.
CommandRun RunMenu(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunCommand(kMenu, arguments, input);
}

const std::string kGood =
    "title: Tiny Tale\nask: Give me a noun...\nwords: noun\nstory:\nOnce a {noun} sang.\n";

// Exit code 0 means no problems, 1 a problem in a file's text, and 2 a file that cannot be read or
// a wrong use of the command.
TEST(StoryCheck, ExitCodesAndMessagesForGoodBadAndUnreadableFiles) {
  TempFolder folder;
  const fs::path good = folder.Write("good.story", kGood);
  // In "And {nuon}." the brace is column 5 and the name starts at column 6, hence the place 6:6
  // below.
  const fs::path bad = folder.Write("bad.story", kGood + "And {nuon}.\n");
  const fs::path missing = folder.Path() / "missing.story";

  const CommandRun clean = RunMenu({"check", good});
  EXPECT_EQ(clean.exit_code, 0);
  EXPECT_EQ(clean.errors, "");
  EXPECT_EQ(clean.output, "");

  // The good file adds nothing to the messages, so the whole error text is the bad file's single
  // line.
  const CommandRun problems = RunMenu({"check", good, bad});
  EXPECT_EQ(problems.exit_code, 1);
  EXPECT_EQ(problems.errors, bad.string() +
                                 ":6:6: the story uses {nuon}, which no \"words:\" or "
                                 "\"numbers:\" line asks for\n");

  // The bad file comes first, yet the code is 2 and not 1: an unreadable file outweighs a problem
  // in another. The later files are still reported after the first one fails.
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
  // Both commands take quizzes as they take stories.
  EXPECT_NE(help.output.find("play a story or quiz file"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("check story and quiz files"), std::string::npos) << help.output;
  EXPECT_EQ(help.errors, "");

  TempFolder folder;
  folder.Write("--help", kGood);
  folder.Write("-tale.story", kGood + "And {nuon}.\n");
  // The names must begin with a dash as the program receives them, so they are given relative to
  // the current folder, which the children inherit. It is changed back before the TempFolder is
  // removed.
  const std::string here = fs::current_path().string();
  fs::current_path(folder.Path());
  const CommandRun named_help = RunMenu({"check", "--", "--help"});
  const CommandRun dashed = RunMenu({"check", "--", "-tale.story"});
  const CommandRun refused = RunMenu({"check", "-tale.story"});
  fs::current_path(here);
  EXPECT_EQ(named_help.exit_code, 0) << named_help.errors;
  EXPECT_EQ(named_help.output, "");
  // Exit code 1 with a place in the text shows that the name was opened and checked as a file, not
  // refused as a switch.
  EXPECT_EQ(dashed.exit_code, 1);
  EXPECT_EQ(dashed.errors.rfind("-tale.story:6:6: ", 0), 0u) << dashed.errors;
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.errors, "wordgames: unknown argument '-tale.story' (see wordgames --help)\n");
}

TEST(StoryPlay, ABadFileGivesTheMessagesAndLeavesTheTerminalAlone) {
  TempFolder folder;
  const fs::path bad = folder.Write("bad.story", "ask: x\nwords: w\nstory:\n{w}\n");
  // The keys would be enough to answer prompts, so the empty output shows that the story did not
  // start, not that it lacked input.
  const CommandRun run = RunMenu({"play", bad}, "a\r\r\r");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, "") << "nothing is written before the file checks";
  EXPECT_EQ(run.errors, bad.string() + ":1:1: the story has no \"title:\" line\n");
  // As with `check`, a command without a file and a file that does not exist both give 2.
  EXPECT_EQ(RunMenu({"play"}).exit_code, 2);
  EXPECT_EQ(RunMenu({"play", (folder.Path() / "none.story").string()}).exit_code, 2);
}

TEST(StoryPlay, AGoodFilePlaysFromRedirectedInputToItsEnd) {
  TempFolder folder;
  const fs::path good = folder.Write("good.story", kGood);
  // The first Enter ends the answer "kettle", the second starts the story and the third answers
  // the prompt to return to the menu.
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
  // The answer is there but no key for the Enter prompt after it, so the input runs out in the
  // middle of the session. That counts as an ordinary end, with exit code 0.
  const CommandRun run = RunMenu({"play", good}, "kettle\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("Input past end of file in "), std::string::npos) << run.output;
}

TEST(ShippedStoryFiles, EachChecksClean) {
  std::vector<std::string> arguments{"check"};
  for (const auto& entry : fs::directory_iterator(WORDGAMES_STORY_FILES_DIR)) {
    arguments.push_back(entry.path().string());
  }
  // "check" and at least three files: without this an empty folder would leave nothing to check.
  ASSERT_GE(arguments.size(), 4u);
  const CommandRun run = RunMenu(arguments);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
}

// The story games are their story files, played by the runner of `wordgames play`: the same
// keys give the same bytes, and only the module that a run-time error report names differs.
TEST(GameStoryFiles, CheckCleanAndPlayAsTheGamesDo) {
  std::vector<std::string> story_games;
  // The command word takes the first place, so the file of story_games[i] is check[i + 1]; the
  // loop at the end relies on both lists growing together.
  std::vector<std::string> check{"check"};
  for (const games::ListedGame& listed : games::kGames) {
    if (!listed.file.ends_with(".story")) continue;
    story_games.emplace_back(listed.name);
    check.push_back(std::string(WORDGAMES_SOURCE_DIR) + "/" + std::string(listed.file));
  }
  ASSERT_FALSE(story_games.empty());
  const CommandRun checked = RunMenu(check);
  EXPECT_EQ(checked.exit_code, 0);
  // The games' long kept lines go on on the next rows of the screen, as the games print them:
  // warnings, and no problem.
  std::string warnings;
  // The first entry spells out std::tuple so that the type of the others can follow from it. The
  // order matters, as the warnings are joined and compared as one text: the files in the order of
  // the game list, the lines from top to bottom. The width leaves out what stands in braces, so it
  // can be far smaller than the column, as 82 is beside 165.
  for (const auto& [game, place, width] : {std::tuple{"trekfoot", "43:165", 82},
                                           {"trekfoot", "57:103", 128},
                                           {"trekfoot", "65:120", 116},
                                           {"trekfoot", "72:92", 122},
                                           {"motorad", "31:126", 87},
                                           {"motorad", "45:129", 85}}) {
    warnings += std::string(WORDGAMES_SOURCE_DIR) + "/stories/games/" + game + ".story:" + place +
                ": warning: the line is " + std::to_string(width) +
                " characters wide without what its braces put in, wider than the 80 columns of "
                "the screen it is printed on\n";
  }
  EXPECT_EQ(checked.errors, warnings);

  std::string keys;  // every entry and Enter prompt answered, with room to spare
  // Gives "0\r", "1\r" up to "6\r" and then starts again, so neighbouring answers differ and two
  // of them swapped would show in the output.
  for (int i = 0; i < 60; ++i) keys += std::to_string(i % 7) + "\r";
  // The report's module, padded to eight characters, and the segment of its address, which
  // the module gives, are masked for the comparison.
  auto masked = [](std::string text) {
    // The offsets 10 and 11 are the lengths of the searched phrases. Each mask is as long as what
    // it covers, so "in module MOTORAD " becomes "in module ########" and the rest of the text
    // keeps its position. A text without a report comes back unchanged.
    const std::size_t at = text.find("in module ");
    if (at != std::string::npos) text.replace(at + 10, 8, "########");
    const std::size_t address = text.find("at address ");
    if (address != std::string::npos) text.replace(address + 11, 4, "####");
    return text;
  };
  for (std::size_t i = 0; i < story_games.size(); ++i) {
    const std::string& game = story_games[i];
    SCOPED_TRACE(game);
    const std::string& file = check[i + 1];
    const CommandRun played = RunMenu({"play", file}, keys);
    const CommandRun original = RunCommand(std::string(WORDGAMES_BIN_DIR) + "/" + game, {}, keys);
    EXPECT_EQ(played.exit_code, 0) << played.errors;
    EXPECT_EQ(original.exit_code, 0) << original.errors;
    // Input that runs out also ends with exit code 0, and two runs that stopped early could still
    // be equal. This prompt shows that the game got to its end.
    EXPECT_NE(original.output.find("Press Enter to return to Menu..."), std::string::npos);
    EXPECT_EQ(played.output, original.output);

    // Input that ends at the third entry: the same report, each naming its own module.
    const CommandRun played_short = RunMenu({"play", file}, "1\r2\r");
    const CommandRun original_short =
        RunCommand(std::string(WORDGAMES_BIN_DIR) + "/" + game, {}, "1\r2\r");
    std::string module = game;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : module) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(original_short.output.find("in module " + module), std::string::npos)
        << original_short.output;
    EXPECT_NE(played_short.output.find("in module STORY"), std::string::npos)
        << played_short.output;
    // The module names are checked above without the mask; here everything else in the two reports
    // has to agree.
    EXPECT_EQ(masked(played_short.output), masked(original_short.output));
  }
}

// A quiz of one's own: checked and played by the menu's program, its melody silenced; one
// with a problem is refused with its place, before the terminal is touched.
TEST(QuizPlay, AQuizOfOnesOwnPlaysAndABrokenOneIsRefusedAtItsPlace) {
  TempFolder folder;
  const std::string quiz =
      "title: Verbs\nopening:\n{ask name: \"Name? \"}\n|Hi {name}\n"
      "question: Which one is a verb?\noption: 1. jump\noption: 2. blue\nanswer: 1\n"
      "right:\n|Yes, {name}\nwrong:\n|No\nending:\n{press enter: \"Bye...\"}\n";
  const fs::path good = folder.Write("verbs.quiz", quiz);
  ::setenv("WORDGAMES_SOUND", "off", 1);
  // Ann is the name, 2 the wrong answer and 1 the right one. The wrong answer brings "No" and the
  // same question again, which the expectations below look for. The sound setting made above stays
  // in the environment for later children too.
  const CommandRun run = RunMenu({"play", good}, "Ann\r2\r1\r\r");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.output.find("Name? Ann\r\nHi Ann\r\n\r\nWhich one is a verb?\r\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("No\r\n\r\nWhich one is a verb?"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Yes, Ann\r\nBye..."), std::string::npos) << run.output;
  EXPECT_EQ(RunMenu({"check", good}).exit_code, 0);

  const fs::path bad = folder.Write("bad.quiz", quiz + "melody: l8 CX\n");
  const CommandRun refused = RunMenu({"play", bad}, "Ann\r");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.output, "");
  EXPECT_EQ(refused.errors,
            bad.string() +
                ":15:13: \"X\" is not a melody command; the commands are the notes A to G, N, "
                "O, <, >, L, T, P and M\n");
}

// A kept line wider than its screen is a warning: said in the compilers' form, in its place
// among the problems, and alone it leaves the exit code 0. `play` does not say it.
TEST(StoryCheck, AKeptLineWiderThanItsScreenIsAWarning) {
  TempFolder folder;
  // One character more than the 80 columns, the smallest width that brings the warning.
  const std::string wide(81, 'x');
  const std::string said =
      " warning: the line is 81 characters wide without what its braces put in, wider than "
      "the 80 columns of the screen it is printed on\n";
  // The bar is column 1 and the x's fill columns 2 to 82, so the place 6:82 is the 81st x, the
  // first that does not fit. The {noun} after them is not counted: the width stays 81.
  const fs::path story = folder.Write("wide.story", kGood + "|" + wide + "{noun}\n");
  const CommandRun warned = RunMenu({"check", story});
  EXPECT_EQ(warned.exit_code, 0);
  EXPECT_EQ(warned.errors, story.string() + ":6:82:" + said);
  const CommandRun played = RunMenu({"play", story}, "cat\r\r\r\r");
  EXPECT_EQ(played.exit_code, 0);
  EXPECT_EQ(played.errors, "") << "play says no warning";

  const fs::path both = folder.Write("both.story", kGood + "|" + wide + "\n{nuon}\n");
  const CommandRun mixed = RunMenu({"check", both});
  EXPECT_EQ(mixed.exit_code, 1);
  EXPECT_EQ(mixed.errors, both.string() + ":6:82:" + said + both.string() +
                              ":7:2: the story uses {nuon}, which no \"words:\" or \"numbers:\" "
                              "line asks for\n");

  // A quiz's screen is as wide as its last {width:} step above the line says.
  const std::string quiz_text = "title: Wide\nopening:\n{width: 40}\n|" + std::string(41, 'y') +
                                "\n{width: 80}\n|" + std::string(41, 'z') +
                                "\nquestion: Q?\noption: 1. a\noption: 2. b\nanswer: 1\n";
  const fs::path quiz = folder.Write("wide.quiz", quiz_text);
  const CommandRun quiz_warned = RunMenu({"check", quiz});
  EXPECT_EQ(quiz_warned.exit_code, 0);
  EXPECT_EQ(quiz_warned.errors,
            quiz.string() +
                ":4:42: warning: the line is 41 characters wide without what its braces put in, "
                "wider than the 40 columns of the screen it is printed on\n");
  ::setenv("WORDGAMES_SOUND", "off", 1);
  const CommandRun quiz_played = RunMenu({"play", quiz}, "1\r");
  EXPECT_EQ(quiz_played.exit_code, 0);
  EXPECT_EQ(quiz_played.errors, "") << "play says no warning";
}

// The quizzes that come with the games check clean, the warm-up's own file among them.
TEST(ShippedQuizFiles, EachChecksClean) {
  std::vector<std::string> arguments{"check",
                                     std::string(WORDGAMES_SOURCE_DIR) + "/quiz/gramlet.quiz"};
  for (const auto& entry : fs::directory_iterator(WORDGAMES_STORY_FILES_DIR)) {
    // The folder holds stories as well, which the test of the shipped story files already covers.
    if (entry.path().extension() == ".quiz") arguments.push_back(entry.path().string());
  }
  // The command, the warm-up's file and at least two quizzes from the folder, so the loop must
  // have found some.
  ASSERT_GE(arguments.size(), 4u);
  const CommandRun run = RunMenu(arguments);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
}

// A null pointer is a variable that is not set and "" one that is set but empty; the table has
// rows for both. The name becomes part of the test's name, where GoogleTest takes letters, digits
// and underscores.
struct FolderCase {
  const char* name;
  const char* xdg_data_home;
  const char* home;
  const char* xdg_data_dirs;
  std::vector<std::string> expected;
};

class StoryFolderRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StoryFolderRule, FollowsTheXdgRules) {
  // The last argument is a fixed program folder, from which the last expected entry of each row is
  // built.
  EXPECT_EQ(ShelfFolders(GetParam().xdg_data_home, GetParam().home, GetParam().xdg_data_dirs,
                         "/usr/games"),
            GetParam().expected);
}

const std::string kLocal = "/usr/local/share/wordgames/stories";
const std::string kShare = "/usr/share/wordgames/stories";
// The ".." stays in the expected text because the paths are compared as they are put together, not
// in a resolved form.
const std::string kInstalled = "/usr/games/../share/wordgames/stories";

// An empty or relative data home counts as unset and falls back to the folder under home; with no
// home either, that entry is dropped. Data dirs that are set replace the two usual ones: of
// "/opt/share:relative::/srv/data/" the relative and the empty entry are left out, and the
// trailing slash gives "/srv/data//wordgames/stories". The folder beside the program comes last in
// each row.
INSTANTIATE_TEST_SUITE_P(
    Table, StoryFolderRule,
    ::testing::Values(
        FolderCase{"XdgSet",
                   "/data",
                   "/home/p",
                   nullptr,
                   {"/data/wordgames/stories", kLocal, kShare, kInstalled}},
        FolderCase{"XdgUnset",
                   nullptr,
                   "/home/p",
                   nullptr,
                   {"/home/p/.local/share/wordgames/stories", kLocal, kShare, kInstalled}},
        FolderCase{"XdgEmpty",
                   "",
                   "/home/p",
                   "",
                   {"/home/p/.local/share/wordgames/stories", kLocal, kShare, kInstalled}},
        FolderCase{"XdgRelative",
                   "data",
                   "/home/p",
                   nullptr,
                   {"/home/p/.local/share/wordgames/stories", kLocal, kShare, kInstalled}},
        FolderCase{"DataDirsInTheirOrderRelativeOnesLeftOut",
                   "/data",
                   "/home/p",
                   "/opt/share:relative::/srv/data/",
                   {"/data/wordgames/stories", "/opt/share/wordgames/stories",
                    "/srv/data//wordgames/stories", kInstalled}},
        FolderCase{"NoHome", nullptr, nullptr, nullptr, {kLocal, kShare, kInstalled}}),
    [](const auto& test) { return std::string(test.param.name); });

// Turns each row into "title|file name", with "|unreadable" after it where that holds, so that
// order, titles and states are compared in one go.
std::vector<std::string> Listing(const Shelf& shelf) {
  std::vector<std::string> rows;
  for (int story = 0; story < shelf.Count(); ++story) {
    const OwnFileState state = shelf.State(story);
    rows.push_back(std::string(shelf.Listed(story)) + "|" + std::string(shelf.FileName(story)) +
                   (state == OwnFileState::Unreadable ? "|unreadable" : ""));
  }
  return rows;
}

// Listing reads each file's first lines only: titles as the whole file gives them, nothing
// checked, the file name (in the screen's characters) where the first lines give no title.
TEST(Shelf, ListsByTitleAndTheUsersFileHidesAnInstalledOne) {
  TempFolder user;
  TempFolder installed;
  user.Write("b.story", "title: banana Split\n");  // no words: does not check, not yet known
  // The title is found in spite of the comment, the blank line, the capital T and the spaces
  // around it. substr(16) cuts "title: Tiny Tale" off kGood and begins with the newline after it.
  user.Write("same.story", "# a comment\n\n  Title :  Tiny Tale  \r\n" + kGood.substr(16));
  user.Write("notes.txt", "title: Not A Story\n");
  user.Write(".hidden.story", kGood);
  // The name is split in two because a hex escape takes in every hex digit that follows, and the
  // "c" of "cole" is one. The title stands after "story:", so it does not count and the file name
  // is listed, its first letter as \x82, the same letter in code page 437.
  user.Write(
      "\xC3\xA9"
      "cole.story",
      "ask: x\nstory:\ntitle: Too Late\n");
  installed.Write("same.story", "title: Hidden\n");
  installed.Write("a.story", "title: Apple Pie\nask: x\nwords: w\nstory:\n{w}\n");
  installed.Write("c.story", std::string("\xFF"));
  // The title lies behind a comment of 70,001 characters, beyond the part that listing reads, so
  // this file too goes by its name.
  installed.Write("far.story", "#" + std::string(70000, '-') + "\ntitle: Far Down\n");
  fs::create_directories(installed.Path() / "d.story");
  // The user's folder comes first, which is why its same.story wins over the installed one. Naming
  // it a second time adds no rows, and a folder that does not exist is passed over.
  const Shelf shelf =
      Shelf::List({user.Path(), installed.Path(), user.Path(), user.Path() / "none"});
  // Capitals do not affect the order: "banana Split" stands between "Apple Pie" and "c.story". The
  // text file and the hidden file are absent. The checks below use these positions: 2 is c.story,
  // 3 the folder d.story and 5 the user's same.story.
  EXPECT_EQ(Listing(shelf),
            (std::vector<std::string>{"Apple Pie|a.story", "banana Split|b.story",
                                      "c.story|c.story", "d.story|d.story|unreadable",
                                      "far.story|far.story", "Tiny Tale|same.story",
                                      "\x82"
                                      "cole.story|\xC3\xA9"
                                      "cole.story"}));
  for (int story = 0; story < shelf.Count(); ++story) {
    if (shelf.State(story) != OwnFileState::Unreadable) {
      EXPECT_EQ(shelf.State(story), OwnFileState::Unchecked) << shelf.FileName(story);
      EXPECT_EQ(shelf.Problem(story), "");
    }
  }
  EXPECT_EQ(shelf.Problem(3), "d.story: cannot be read: it is a folder");
  // The expected path is made canonical first, since the temporary folder may itself be reached
  // through a symbolic link.
  EXPECT_EQ(shelf.Path(5), (fs::canonical(user.Path()) / "same.story").string());
  EXPECT_TRUE(shelf.HasTitle(5));
  EXPECT_FALSE(shelf.HasTitle(2));
}

// Ten thousand files list and sort as a few do, each with its path.
TEST(Shelf, ListsAFolderOfThousandsOfFiles) {
  TempFolder folder;
  // Written from the highest number down, so a listing in the order of creation would fail.
  for (int i = 9999; i >= 0; --i) {
    // Adding 100000 and dropping the first digit pads to five places: 7 gives 100007 and then
    // "00007". With equal lengths the order of the texts is that of the numbers, so position 1234
    // must be 01234.story.
    const std::string number = std::to_string(100000 + i).substr(1);
    folder.Write(number + ".story", "title: Story " + number + "\n");
  }
  int polls = 0;
  const Shelf shelf = Shelf::List({folder.Path()}, [&] { ++polls; });
  ASSERT_EQ(shelf.Count(), 10000);
  EXPECT_EQ(shelf.Listed(0), "Story 00000");
  EXPECT_EQ(shelf.Listed(9999), "Story 09999");
  EXPECT_EQ(shelf.Path(1234), (fs::canonical(folder.Path()) / "01234.story").string());
  // The division gives 39 in whole numbers: the callback has to run at least about once for every
  // 256 files.
  EXPECT_GE(polls, 10000 / 256) << "the break keys are heard while a large folder is read";
}

}  // namespace
}  // namespace launcher
