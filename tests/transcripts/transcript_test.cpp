// Every program's statements, recorded in-process with fixed entries and compared with the
// transcripts kept beside this file (support/kept_transcript.hpp): a poll starts each statement
// and its operations follow it, one a line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "games/game_files.hpp"
#include "menu_choice.hpp"
#include "menu_loop.hpp"
#include "menu_screen.hpp"
#include "run_quiz.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"
#include "support/gramlet.hpp"
#include "support/kept_transcript.hpp"
#include "support/recording_console.hpp"
#include "support/temporary_folder.hpp"

namespace transcripts {
namespace {

using support::ExpectTranscript;
using support::ProgramEnded;
using support::RecordingConsole;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RecordStory(const stories::StoryScript& script) {
  RecordingConsole recorder;
  EXPECT_THROW(stories::RunStory(script, recorder), ProgramEnded);
  return recorder.Transcript();
}

// The story games of games.list, by their places in it.
std::vector<std::size_t> StoryGames() {
  std::vector<std::size_t> found;
  for (std::size_t game = 0; game < games::kGames.size(); ++game) {
    if (games::kGames[game].file.ends_with(".story")) found.push_back(game);
  }
  return found;
}

class StoryTranscript : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StoryTranscript, MatchesTheKeptTranscript) {
  ExpectTranscript(std::string(games::kGames[GetParam()].name) + ".transcript",
                   RecordStory(stories::EmbeddedScript(games::FileOf(GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(Games, StoryTranscript, ::testing::ValuesIn(StoryGames()),
                         [](const auto& game) {
                           return std::string(games::kGames[game.param].name);
                         });

class StoryFileTranscript : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryFileTranscript, MatchesTheKeptTranscript) {
  const std::string file = GetParam();
  const stories::StoryFile story = stories::ParseStoryFile(
      ReadFile(std::string(WORDGAMES_STORY_FILES_DIR) + "/" + file + ".story"));
  ASSERT_TRUE(story.problems.empty()) << file;
  ExpectTranscript(file + ".transcript", RecordStory(story.script));
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, StoryFileTranscript,
                         ::testing::Values("evening_news", "grand_opening", "summer_camp"));

// Every question answered wrong once (a number out of range for the noun) before the right one.
TEST(QuizTranscript, MatchesTheKeptTranscript) {
  RecordingConsole recorder({"Ann", "5", "2", "1", "3", "0", "4", "2", "1", ""});
  EXPECT_THROW(quiz::RunQuiz(quiz::GramletScript(), recorder), ProgramEnded);
  ExpectTranscript("gramlet.transcript", recorder.Transcript());
}

launcher::ShelfView SevenStories(int first_shown) {
  launcher::ShelfView stories;
  for (char c = 'a'; c < 'h'; ++c) {
    const std::string name = std::string(1, c) + ".story";
    stories.shelf.Add("/stories", name, std::string("Story ") + c);
  }
  stories.shelf.Sort();
  stories.shelf.Checked(3, launcher::OwnFileState::Broken, "d.story:2:1: no title");
  stories.first_shown = first_shown;
  return stories;
}

// The menu's screens: the first game highlighted, Quit with a message, and a story of seven
// highlighted in the middle of the list.
TEST(MenuTranscript, MatchesTheKeptTranscript) {
  RecordingConsole recorder;
  console::Runner menu(recorder);
  menu.Run(launcher::MenuScreen(0, {}, {}));
  menu.Run(launcher::MenuScreen(launcher::kQuitEntry, {"gramlet ended"}, {}));
  menu.Run(launcher::MenuScreen(launcher::kFirstOwnFileEntry + 3, {"one", "two"}, SevenStories(1)));
  ExpectTranscript("wordgames.transcript", recorder.Transcript());
}

// The menu's loops on the recorder, with the games built beside the tests, the files that come
// with them and one of the player's own, which does not check. On the screen: a game chosen by
// its number and stopped by a signal, End and Up to the player's file, Enter, which shows its
// problem, and Q. In plain lines: a game that ends with an exit code, a line that chooses
// nothing, and Q.
class MenuLoopTranscript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home_.Path() / "wordgames/stories");
    std::ofstream(home_.Path() / "wordgames/stories/zebra.story") << "title: Zebra\n";
    ::setenv("XDG_DATA_HOME", home_.Path().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (home_.Path() / "none").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }

 private:
  support::TemporaryFolder home_{"wordgames-menu-loop"};
};

TEST_F(MenuLoopTranscript, OnTheScreen) {
  RecordingConsole recorder({},
                            {{'2', console::kModNone},
                             {console::kKeyEnd, console::kModNone},
                             {console::kKeyUp, console::kModNone},
                             {13, console::kModNone},
                             {'q', console::kModNone}},
                            {9});
  EXPECT_THROW(launcher::ScreenMenu(WORDGAMES_BIN_DIR, recorder), ProgramEnded);
  ExpectTranscript("wordgames-menu.transcript", recorder.Transcript());
}

TEST_F(MenuLoopTranscript, InPlainLines) {
  RecordingConsole recorder({"3", "x", "q"}, {}, {256});
  EXPECT_THROW(launcher::PlainMenu(WORDGAMES_BIN_DIR, recorder), ProgramEnded);
  ExpectTranscript("wordgames-menu-plain.transcript", recorder.Transcript());
}

}  // namespace
}  // namespace transcripts
