// The menu's screens on the statement runner against a recording console: the poll before every
// statement of a drawing and none between its operations, the number of statements each menu
// has, and what the statements of the title, an entry and a message line do (kept transcripts
// of tests/transcripts); the plain mode's list, line by line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game_catalogue.hpp"
#include "menu_choice.hpp"
#include "menu_screen.hpp"
#include "plain_menu.hpp"
#include "shelf_entries.hpp"
#include "support/kept_transcript.hpp"
#include "support/recording_console.hpp"

namespace launcher_test {
namespace {

using Statements = std::vector<std::string>;

using support::RecordingConsole;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Line(const std::string& text, const std::string& end = "EndLine") {
  return "print " + support::Quoted(text) + " " + end;
}

launcher::ShelfView SevenStories(int first_shown) {
  launcher::ShelfView stories;
  for (char c = 'a'; c < 'h'; ++c) {
    const std::string name = std::string(1, c) + ".story";
    stories.shelf.Add("/stories", name, std::string("Story ") + c);
  }
  stories.shelf.Sort();
  stories.first_shown = first_shown;
  return stories;
}

struct MenuCase {
  const char* name;
  int highlighted;
  std::vector<std::string> message;
  launcher::ShelfView stories;
  // The statements the menu has: as many polls as one screen has statements.
  std::size_t statements;
  friend void PrintTo(const MenuCase& menu, std::ostream* os) { *os << menu.name; }
};

class MenuScreenTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuScreenTest, EveryStatementOfTheScreenRunsAfterItsOwnPoll) {
  const MenuCase& menu = GetParam();
  const console::Statements screen =
      launcher::MenuScreen(menu.highlighted, menu.message, menu.stories);
  RecordingConsole out;
  console::Runner(out).Run(screen);

  EXPECT_THAT(out.before_first_poll, ::testing::IsEmpty());
  EXPECT_EQ(out.statements.size(), menu.statements);
  for (std::size_t i = 0; i < out.statements.size(); ++i) {
    // One operation each: two would be a statement without its poll.
    EXPECT_EQ(out.statements[i].operations.size(), 1u) << i;
  }
  const std::vector<unsigned> lines = out.Lines();
  ASSERT_EQ(lines.size(), screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    EXPECT_EQ(lines[i], screen[i].line) << i;
    EXPECT_GT(lines[i], 0u) << i;
  }
}

// The games of games.list: a plain entry is 7 statements, the highlighted one 5. The rows they
// leave: blank rows under Quit without story files, story rows with them.
constexpr std::size_t kGames = launcher::kGameCount;
constexpr std::size_t kBlankRows = 8 - kGames;
constexpr std::size_t kOwnFilesShown = launcher::kOwnFilesShown;

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuScreenTest,
    ::testing::Values(
        // Title 9, introduction 3, games 5 + 7 a further one, gap 1, Quit 7, blank rows,
        // message lines 2 empty and 5 with text, gap and key help 2.
        MenuCase{"FirstGameNoMessage",
                 0,
                 {},
                 {},
                 9 + 3 + 5 + 7 * (kGames - 1) + 1 + 7 + kBlankRows + 4 + 2},
        MenuCase{"QuitWithOneMessageLine",
                 launcher::kQuitEntry,
                 {"gramlet ended"},
                 {},
                 9 + 3 + 7 * kGames + 1 + 5 + kBlankRows + 5 + 2 + 2},
        MenuCase{"MiddleGameTwoMessageLines",
                 3,
                 {"one", "two"},
                 {},
                 9 + 3 + 5 + 7 * (kGames - 1) + 1 + 7 + kBlankRows + 5 + 5 + 2},
        // Title 9, games 7 each, gap 1, rows of files of one's own 5 + 7 a further one, gap
        // 1, Quit 7, message 4, gap and key help 2.
        MenuCase{"HighlightedStory",
                 launcher::kFirstOwnFileEntry + 2,
                 {},
                 SevenStories(1),
                 9 + 7 * kGames + 1 + 5 + 7 * (kOwnFilesShown - 1) + 1 + 7 + 4 + 2}),
    [](const ::testing::TestParamInfo<MenuCase>& menu) { return std::string(menu.param.name); });

// Index of the first statement that starts with `text`.
std::size_t Find(const Statements& statements, const std::string& text) {
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (statements[i].rfind(text, 0) == 0) return i;
  }
  ADD_FAILURE() << "no statement " << text;
  return statements.size();
}

// The title in its colours; a plain entry, its number in the accent colour and the rest in the
// text colour; the highlighted entry, the pointer and then the whole bar in the bar's colours;
// the message line in the alarm colours, then the empty second line.
TEST(MenuScreen, TheTitleEntriesAndMessageStatementByStatement) {
  RecordingConsole out;
  console::Runner(out).Run(launcher::MenuScreen(1, {"trekfoot stopped"}, {}));
  support::ExpectTranscript("wordgames-trekfoot-stopped.transcript", out.Transcript());
}

// Messages are UTF-8 (file names, problems): drawn in the screen's characters and cut by
// characters, keeping the end.
TEST(MenuScreen, MessagesAreDrawnInTheScreensCharactersAndCutByCharacters) {
  RecordingConsole out;
  const std::string long_name = "/" + std::string(40, 'a') + "/\xC3\xA9" + std::string(40, 'b');
  console::Runner(out).Run(launcher::MenuScreen(0,
                                                {"Cannot play \xC3\xA9"
                                                 "cole.story: \xE2\x80\x9C",
                                                 "Missing: " + long_name},
                                                {}));
  const Statements s = out.Joined();
  EXPECT_NE(Find(s, Line(Padded(" Cannot play \x82"
                                "cole.story: ?",
                                74),
                         "Adjacent")),
            s.size());
  const std::string shown = "Missing: /" + std::string(40, 'a') + "/\x82" + std::string(40, 'b');
  EXPECT_NE(Find(s, Line(Padded(" ..." + shown.substr(shown.size() - 69), 74), "Adjacent")),
            s.size());
}

TEST(PlainMenuList, OneLineAnEntryNumberedOnWithNothingToReadOutButText) {
  launcher::Shelf shelf;
  shelf.Add("/stories", "a.story", "Story a");
  shelf.Add("/stories", "b.story", "", launcher::OwnFileState::Broken, "b.story:1:1: no title");
  shelf.Add("/stories", "c.story", "Story c", launcher::OwnFileState::Unreadable, "c.story: gone");
  shelf.Sort();
  RecordingConsole out;
  // Messages are UTF-8, printed in the screen's characters.
  console::Runner(out).Run(launcher::PlainMenuList({"Cannot play \xC3\xA9"
                                                    "cole.story: it does not check.   ",
                                                    "  "},
                                                   shelf));
  EXPECT_THAT(out.before_first_poll, ::testing::IsEmpty());
  support::ExpectTranscript("wordgames-plain.transcript", out.Transcript());
  // Quit is numbered after the games of games.list and the stories.
  EXPECT_EQ(launcher::PlainMenuPrompt(3), "Choose 1 to " + std::to_string(kGames + 4) + ": ");
  EXPECT_EQ(launcher::PlainMenuPrompt(0), "Choose 1 to " + std::to_string(kGames + 1) + ": ");
}

}  // namespace
}  // namespace launcher_test

namespace launcher_test {
namespace {

// Two stories of one title (and one whose title differs only in case) are told apart by their
// file names, on the drawn menu and in the plain list; a title of its own stays as it is.
TEST(ShelfEntries, FilesListedAlikeShowTheirFileNames) {
  launcher::Shelf shelf;
  shelf.Add("/stories", "camp.story", "Letter from Camp");
  shelf.Add("/home/stories", "camp_again.story", "Letter From Camp");
  shelf.Add("/stories", "news.story", "The Evening News");
  shelf.Sort();
  std::vector<std::string> listed;
  for (int file = 0; file < shelf.Count(); ++file)
    listed.push_back(launcher::ListedText(shelf, file));
  EXPECT_THAT(listed,
              ::testing::ElementsAre("Letter from Camp (camp.story)",
                                     "Letter From Camp (camp_again.story)", "The Evening News"));
  EXPECT_EQ(launcher::ShelfEntryText(shelf, 1, 40),
            Padded("    Letter From Camp (camp_again.story)", 40));
  EXPECT_EQ(launcher::PlainMenuEntry(launcher::kFirstOwnFileEntry, shelf),
            std::to_string(launcher::kFirstOwnFileEntry + 1) + "  Letter from Camp (camp.story)");
}

}  // namespace
}  // namespace launcher_test
