// Story files on the menu through a pseudo-terminal: a story in the player's folder is listed
// after the games, plays, and the menu comes back; a broken one shows its first problem when
// chosen; more stories than the rows scroll into view; a file that changed since the listing,
// and a menu whose own file was replaced, still say and do the right thing. The menus run
// from a folder of their own, where no installed stories are.
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menu_choice.hpp"
#include "menu_session.hpp"
#include "shipped_titles.hpp"
#include "support/listed_programs.hpp"

namespace launcher_test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";
constexpr std::string_view kDelete = "\x1b[3~";

// A data folder of the player's, set as XDG_DATA_HOME for the menus the test starts.
class PlayerStories {
 public:
  PlayerStories() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    data_ = pattern;
    fs::create_directories(data_ / "wordgames/stories");
    fs::create_directories(data_ / "none");
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* old = std::getenv(name);
      if (old != nullptr) old_.emplace_back(name, old);
    }
    ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (data_ / "none").c_str(), 1);
  }
  ~PlayerStories() {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
    for (const auto& [name, value] : old_) ::setenv(name.c_str(), value.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
  }
  fs::path Path(const std::string& name) const { return data_ / "wordgames/stories" / name; }
  // A file in the shared data folder ($XDG_DATA_DIRS), which is not the player's.
  fs::path WriteShared(const std::string& name, const std::string& text) const {
    const fs::path path = data_ / "none/wordgames/stories" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }

 private:
  fs::path data_;
  std::vector<std::pair<std::string, std::string>> old_;
};

std::string Story(const std::string& title) {
  return "title: " + title +
         "\ncolors: yellow on blue\nask: Give me a noun...\nwords: noun\n"
         "story:\nThe {noun} ran off with the spoon.\n";
}

void Quit(MenuSession& menu) {
  menu.Pty().Write("q");
  const int status = menu.ExitStatus();
  ASSERT_TRUE(WIFEXITED(status)) << support::DescribeWaitStatus(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StoryMenu, AStoryInThePlayersFolderIsListedPlaysAndReturns) {
  PlayerStories stories;
  stories.Write("dish.story", Story("The Dish and the Spoon"));
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("The Dish and the Spoon")) << menu.ScreenText();
  EXPECT_GT(menu.RowOf("The Dish and the Spoon"), menu.RowOf("6  blabby"));
  EXPECT_LT(menu.RowOf("The Dish and the Spoon"), menu.RowOf(support::QuitEntryText()));
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");  // Quit, then the story
  ASSERT_TRUE(menu.Shows("Give me a noun...")) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write("cow\r");
  ASSERT_TRUE(menu.Shows("Please press Enter for the story to begin")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows("The cow ran off with the spoon.")) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("Press Enter to return to Menu...")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows(support::QuitEntryText())) << menu.ScreenText();
  const int row = menu.RowOf("The Dish and the Spoon");
  ASSERT_NE(row, 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(row, 3), U'\u25BA') << "the story stays highlighted";
  EXPECT_EQ(menu.RowOf("Cannot"), 0) << menu.ScreenText();
  Quit(menu);
}

// A quiz of one's own is listed beside the stories, plays from the menu and comes back to it;
// one that does not check shows its problem at its place.
TEST(StoryMenu, AQuizInThePlayersFolderIsListedPlaysAndReturns) {
  PlayerStories stories;
  stories.Write("verbs.quiz",
                "title: Verbs for Class 3\nopening:\n{ask name: \"Name? \"}\n"
                "question: Which one is a verb?\noption: 1. jump\noption: 2. blue\nanswer: 1\n"
                "right:\n|Yes, {name}!\nending:\n{press enter: \"Press Enter to continue...\"}\n");
  stories.Write("zz.quiz", "title: Zz Broken Quiz\nquestion: Q?\noption: a\nanswer: 1\n");
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("Verbs for Class 3")) << menu.ScreenText();
  EXPECT_GT(menu.RowOf("Verbs for Class 3"), menu.RowOf("6  blabby"));
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");  // Quit, the broken quiz
  ASSERT_TRUE(menu.Shows("zz.quiz:2:1: a question has two options or more")) << menu.ScreenText();
  menu.Pty().Write(std::string(kUp) + "\r");
  ASSERT_TRUE(menu.Shows("Name?")) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write("Ann\r");
  ASSERT_TRUE(menu.Shows("Which one is a verb?")) << menu.ScreenText();
  menu.Pty().Write("1\r");
  ASSERT_TRUE(menu.Shows("Yes, Ann!")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows(support::QuitEntryText())) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Cannot"), 0) << menu.ScreenText();
  Quit(menu);
}

TEST(StoryMenu, AFileThatDoesNotCheckShowsItsFirstProblemWhenChosen) {
  PlayerStories stories;
  stories.Write("broken.story",
                "title: Broken \xC3\xA9t\xC3\xA9\nask: A noun...\nwords: noun\nstory:\n"
                "\xE2\x80\x9C{noun}\xE2\x80\x9D and {nuon}\n");
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  // Listed by its title, in the screen's characters; nothing is checked before it is chosen.
  ASSERT_TRUE(menu.Shows("Broken \u00E9t\u00E9")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("(does not check)"), 0) << menu.ScreenText();
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");
  ASSERT_TRUE(menu.Shows("Cannot play broken.story: it does not check.")) << menu.ScreenText();
  // The problem's curly quote is one character the screen lacks, not three bytes.
  EXPECT_TRUE(menu.Shows("broken.story:5:1: the screen cannot show '?' (U+201C)"))
      << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("Broken \u00E9t\u00E9  (does not check)")) << menu.ScreenText();
  Quit(menu);
}

// Between the listing and the choice, a story is removed or becomes a folder or a named
// pipe: the menu says why it cannot be played.
TEST(StoryMenu, AStoryGoneOrReplacedSinceTheListingSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"removed", [](const fs::path& path) { fs::remove(path); },
       "tale.story: cannot be read: No such file or directory"},
      {"a folder",
       [](const fs::path& path) {
         fs::remove(path);
         fs::create_directory(path);
       },
       "tale.story: cannot be read: it is a folder"},
      {"a named pipe",
       [](const fs::path& path) {
         fs::remove(path);
         ::mkfifo(path.c_str(), 0600);
       },
       "tale.story: cannot be read: it is not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerStories stories;
    stories.Write("tale.story", Story("A Tale"));
    const GameFolder games;
    MenuSession menu(games.Launcher());
    ASSERT_TRUE(menu.TakenOver());
    ASSERT_TRUE(menu.Shows("A Tale")) << menu.ScreenText();
    c.change(stories.Path("tale.story"));
    menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");
    ASSERT_TRUE(menu.Shows("Cannot play tale.story: it cannot be read.")) << menu.ScreenText();
    EXPECT_TRUE(menu.Shows(c.reason)) << menu.ScreenText();
    EXPECT_TRUE(menu.Shows("A Tale  (does not check)")) << menu.ScreenText();
    Quit(menu);
  }
}

// A package upgrade replaces the menu's file while it is open: the menu still plays stories,
// with the program it is.
TEST(StoryMenu, AMenuWhoseFileWasReplacedStillPlaysStories) {
  PlayerStories stories;
  stories.Write("dish.story", Story("The Dish and the Spoon"));
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("The Dish and the Spoon")) << menu.ScreenText();
  games.Write("wordgames.new", "#!/bin/sh\nexit 3\n", true);
  fs::rename(games.Path() + "/wordgames.new", games.Launcher());
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");
  ASSERT_TRUE(menu.Shows("Give me a noun...")) << menu.ScreenText();
  menu.Pty().Write("cow\r\r");
  ASSERT_TRUE(menu.Shows("The cow ran off with the spoon.")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows(support::QuitEntryText())) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Cannot"), 0) << menu.ScreenText();
  Quit(menu);
}

// Run from the build tree, as ./tools/play runs it, the menu lists the stories that ship.
TEST(StoryMenu, TheBuildTreesMenuListsTheShippedStories) {
  PlayerStories stories;
  MenuSession menu(std::string(WORDGAMES_BIN_DIR) + "/wordgames");
  ASSERT_TRUE(menu.TakenOver());
  // The first that fit the rows the games leave, in the order of their titles.
  for (const std::string& title : FirstShippedTitles(launcher::kOwnFilesShown)) {
    EXPECT_TRUE(menu.Shows(title)) << title << "\n" << menu.ScreenText();
  }
  Quit(menu);
}

TEST(StoryMenu, MoreStoriesThanRowsScrollIntoViewAndPgDnPages) {
  PlayerStories stories;
  for (char letter = 'A'; letter <= 'H'; ++letter) {
    stories.Write(std::string(1, letter) + ".story", Story(std::string("Story ") + letter));
  }
  // The rows the games leave for stories.
  constexpr int kRows = launcher::kOwnFilesShown;
  const auto story = [](int index) {
    return std::string("Story ") + static_cast<char>('A' + index);
  };
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows(story(kRows - 1))) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf(story(kRows)), 0) << kRows << " stories at a time";
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf(story(kRows - 1)), 1), U'\u2193')
      << menu.ScreenText();
  // PgDn goes a page of entries on, stopping at the first story: from the quiz into the
  // games, then to the first story.
  menu.Pty().Write("\x1b[6~\x1b[6~");
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] { return menu.Terminal().CodePointAt(menu.RowOf("Story A"), 3) == U'\u25BA'; },
      kPatience))
      << menu.ScreenText();
  for (int row = 1; row < kRows; ++row) menu.Pty().Write(kDown);
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] { return menu.Terminal().CodePointAt(menu.RowOf(story(kRows - 1)), 3) == U'\u25BA'; },
      kPatience))
      << menu.ScreenText();
  // One more down scrolls the list: A goes off the top, an arrow shows it is there.
  menu.Pty().Write(kDown);
  ASSERT_TRUE(menu.Shows(story(kRows))) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Story A"), 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story B"), 1), U'\u2191') << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf(story(kRows)), 3), U'\u25BA')
      << menu.ScreenText();
  // PgUp goes back a page, to the first story, which comes back into view.
  menu.Pty().Write("\x1b[5~");
  ASSERT_TRUE(menu.Shows("Story A")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf(story(kRows)), 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story A"), 3), U'\u25BA') << menu.ScreenText();
  Quit(menu);
}

// Del on a file of one's own asks first; Y removes it from the player's folder and the menu
// lists it no more, another key keeps it; a file of the shared data folder is not removed.
TEST(StoryMenu, DelRemovesAFileOfThePlayersOwnOnceAskedAndNoOtherFile) {
  PlayerStories stories;
  stories.Write("dish.story", Story("The Dish and the Spoon"));
  stories.Write("moon.story", Story("The Moon and the Cow"));
  const fs::path shared = stories.WriteShared("shared.story", Story("The Shared Tale"));
  const GameFolder games;
  MenuSession menu(games.Launcher());
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("The Shared Tale")) << menu.ScreenText();
  // Quit, then the last file listed: the shared one.
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + std::string(kDelete));
  ASSERT_TRUE(menu.Shows("Not removed: shared.story is not in your own folder, it is in"))
      << menu.ScreenText();
  EXPECT_TRUE(fs::exists(shared));
  // The moon story, asked and kept with N.
  menu.Pty().Write(std::string(kUp) + std::string(kDelete));
  ASSERT_TRUE(menu.Shows("Remove moon.story for good?")) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("Press Y to remove it, any other key keeps it.")) << menu.ScreenText();
  menu.Pty().Write("n");
  ASSERT_TRUE(menu.Shows("Kept moon.story.")) << menu.ScreenText();
  EXPECT_TRUE(fs::exists(stories.Path("moon.story")));
  EXPECT_TRUE(menu.Shows("The Moon and the Cow")) << menu.ScreenText();
  // Asked again and removed with Y: off the list, out of the folder.
  menu.Pty().Write(std::string(kDelete));
  ASSERT_TRUE(menu.Shows("Remove moon.story for good?")) << menu.ScreenText();
  menu.Pty().Write("y");
  ASSERT_TRUE(menu.Shows("Removed moon.story from your folder.")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("The Moon and the Cow"), 0) << menu.ScreenText();
  EXPECT_FALSE(fs::exists(stories.Path("moon.story")));
  EXPECT_TRUE(menu.Shows("The Dish and the Spoon")) << menu.ScreenText();
  EXPECT_TRUE(fs::exists(stories.Path("dish.story")));
  Quit(menu);
}

}  // namespace
}  // namespace launcher_test
