// Story files on the menu through a pseudo-terminal: a story in the player's folder is listed
// after the games, plays, and the menu comes back; a broken one shows its first problem; more
// stories than the rows scroll into view.
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "menu_session.hpp"

namespace launcher_test {
namespace {

namespace fs = std::filesystem;

const std::string kLauncher = std::string(WORDGAMES_BIN_DIR) + "/wordgames";
constexpr std::string_view kDown = "\x1b[B";
constexpr std::string_view kUp = "\x1b[A";

// A data folder of the player's, set as XDG_DATA_HOME for the menus the test starts.
class PlayerStories {
 public:
  PlayerStories() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    data_ = pattern;
    fs::create_directories(data_ / "wordgames/stories");
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old != nullptr) old_ = old;
    ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
  }
  ~PlayerStories() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(data_ / "wordgames/stories" / name) << text;
  }

 private:
  fs::path data_;
  std::optional<std::string> old_;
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
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("The Dish and the Spoon")) << menu.ScreenText();
  EXPECT_GT(menu.RowOf("The Dish and the Spoon"), menu.RowOf("6  blabby"));
  EXPECT_LT(menu.RowOf("The Dish and the Spoon"), menu.RowOf("7  Quit"));
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");  // Quit, then the story
  ASSERT_TRUE(menu.Shows("Give me a noun...")) << menu.ScreenText();
  ASSERT_TRUE(menu.TakenOver());
  menu.Pty().Write("cow\r");
  ASSERT_TRUE(menu.Shows("Please press Enter for the story to begin")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows("The cow ran off with the spoon.")) << menu.ScreenText();
  ASSERT_TRUE(menu.Shows("Press Enter to return to Menu...")) << menu.ScreenText();
  menu.Pty().Write("\r");
  ASSERT_TRUE(menu.Shows("7  Quit")) << menu.ScreenText();
  const int row = menu.RowOf("The Dish and the Spoon");
  ASSERT_NE(row, 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(row, 3), U'\u25BA') << "the story stays highlighted";
  EXPECT_EQ(menu.RowOf("Cannot"), 0) << menu.ScreenText();
  Quit(menu);
}

TEST(StoryMenu, AFileThatDoesNotCheckShowsItsFirstProblem) {
  PlayerStories stories;
  stories.Write("broken.story",
                "title: Broken\nask: A noun...\nwords: noun\nstory:\n{noun} and {nuon}\n");
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("broken.story  (does not check)")) << menu.ScreenText();
  menu.Pty().Write(std::string(kUp) + std::string(kUp) + "\r");
  ASSERT_TRUE(menu.Shows("Cannot play broken.story: it does not check.")) << menu.ScreenText();
  EXPECT_TRUE(menu.Shows("broken.story:5:13: the story uses {nuon}")) << menu.ScreenText();
  Quit(menu);
}

TEST(StoryMenu, MoreStoriesThanRowsScrollIntoViewAndPgDnPages) {
  PlayerStories stories;
  for (char letter = 'A'; letter <= 'H'; ++letter) {
    stories.Write(std::string(1, letter) + ".story", Story(std::string("Story ") + letter));
  }
  MenuSession menu(kLauncher);
  ASSERT_TRUE(menu.TakenOver());
  ASSERT_TRUE(menu.Shows("Story E")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Story F"), 0) << "five stories at a time";
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story E"), 1), U'\u2193') << menu.ScreenText();
  // PgDn goes five entries on: from the quiz to blabby, then to the fifth story.
  menu.Pty().Write("\x1b[6~\x1b[6~");
  ASSERT_TRUE(menu.Pty().ReadUntil(
      [&] { return menu.Terminal().CodePointAt(menu.RowOf("Story E"), 3) == U'\u25BA'; },
      kPatience))
      << menu.ScreenText();
  // One more down scrolls the list: A goes off the top, an arrow shows it is there.
  menu.Pty().Write(kDown);
  ASSERT_TRUE(menu.Shows("Story F")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Story A"), 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story B"), 1), U'\u2191') << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story F"), 3), U'\u25BA') << menu.ScreenText();
  // PgUp goes back five, to the first story, which comes back into view.
  menu.Pty().Write("\x1b[5~");
  ASSERT_TRUE(menu.Shows("Story A")) << menu.ScreenText();
  EXPECT_EQ(menu.RowOf("Story F"), 0) << menu.ScreenText();
  EXPECT_EQ(menu.Terminal().CodePointAt(menu.RowOf("Story A"), 3), U'\u25BA') << menu.ScreenText();
  Quit(menu);
}

}  // namespace
}  // namespace launcher_test
