// The games inside the terminal multiplexers people play them in: tmux in an 80 x 24 window,
// tmux with a console description that has no alternate screen, and GNU screen with its
// default settings. Each game runs from a small shell that notes the terminal's modes and
// writes NEXT after it, as the shell's next output would be.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/multiplexer_window.hpp"
#include "support/sgr_parameters.hpp"

namespace {

using namespace std::chrono_literals;
using support::MultiplexedWindow;
using support::ScreenWindow;
using support::TemporaryFolder;
using support::TmuxWindow;
using support::WindowOptions;

constexpr auto kPatience = 20s;
constexpr std::string_view kSizeNotice = "Please enlarge";

// The shell around the game: BEFORE on its screen, the modes before and after and the game's
// exit status in files, then NEXT where the shell's next output goes.
const char* const kShell = R"(folder=$1; shift
printf 'TERM=%s BEFORE\n' "$TERM"
stty -g > "$folder/modes-before"
"$@"
echo $? > "$folder/status"
stty -g > "$folder/modes-after"
printf NEXT
exec sleep 600
)";

std::vector<std::string> InShell(const TemporaryFolder& folder, const std::string& program) {
  return {"/bin/sh", "-c",          kShell,
          "sh",      folder.Path(), std::string(WORDGAMES_BIN_DIR) + "/" + program};
}

// One entry of the story: the keys, and what the screen shows once they are typed.
struct Entry {
  std::string keys;
  std::string shown;
};

// Every read of the advice-letter story up to its closing prompt.
const std::vector<Entry> kBlabby = {
    {"Pat", "in the room... Pat"},
    {"kiss", "? kiss"},
    {"brush", "? brush"},
    {"floss", "? floss"},
    {"eat", "? eat"},
    {"fix", "? fix"},
    {"scream", "? scream"},
    {"Gargling", "? Gargling"},
    {"mouthwash", "? mouthwash"},
    {"onions", "? onions"},
    {"fish", "? fish"},
    {"problem", "? problem"},
    {"foul", "? foul"},
    {"yellow", "? yellow"},
    {"rotten", "? rotten"},
    {"7", "? 7"},
    {"-3", "? -3"},
    {"1000", "? 1000"},
    {"golf", "? golf"},
    {"eating", "? eating"},
    {"tea", "? tea"},
    {"", "OK, press Enter to see the results..."},
};

bool ShowsNotice(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    if (row.find(kSizeNotice) != std::string::npos) return true;
  }
  return false;
}

// Plays the story up to its closing prompt, each entry typed once its echo can be seen, and
// never once a size notice instead of the game.
::testing::AssertionResult PlayToTheClosingPrompt(MultiplexedWindow& window,
                                                  const std::vector<Entry>& entries) {
  if (!window.WaitUntilShown("in the room...", kPatience)) {
    return ::testing::AssertionFailure() << "the story never asked its first question";
  }
  for (const Entry& entry : entries) {
    window.Type(entry.keys);
    if (!window.WaitUntilShown(entry.shown, kPatience)) {
      return ::testing::AssertionFailure() << "never showed \"" << entry.shown << "\"";
    }
    if (ShowsNotice(window.LastRows())) {
      return ::testing::AssertionFailure() << "a size notice at \"" << entry.shown << "\"";
    }
    window.Type("\r");
  }
  if (!window.WaitUntilShown("Press Enter to return to Menu...", kPatience)) {
    return ::testing::AssertionFailure() << "never reached the closing prompt";
  }
  return ::testing::AssertionSuccess();
}

// The closing page of the story in 24 rows: its row 25 is blank, so rows 1 to 24 show.
void ExpectClosingPage(const std::vector<std::string>& rows) {
  ASSERT_GE(rows.size(), 24u);
  EXPECT_EQ(rows[0], "                Dear Blabby, what can I do? By Pat");
  EXPECT_EQ(rows[3], "No one in my family, including my spouse wants to kiss me");
  EXPECT_EQ(rows[17], "Press Enter to return to Menu...");
  EXPECT_FALSE(ShowsNotice(rows));
}

// The end as the shell sees it: exit status 0, the modes it had, and NEXT alone at column 1
// of its row with nothing below it. Returns the row of NEXT (from 0), or -1.
int ExpectCleanEnd(const std::vector<std::string>& rows, const TemporaryFolder& shell) {
  EXPECT_EQ(shell.Read("status"), "0\n");
  EXPECT_FALSE(shell.Read("modes-before").empty());
  EXPECT_EQ(shell.Read("modes-before"), shell.Read("modes-after"));
  int next_row = -1;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].find("NEXT") != std::string::npos) next_row = static_cast<int>(row);
  }
  if (next_row < 0) {
    ADD_FAILURE() << "the shell's output is not on the screen";
    return -1;
  }
  EXPECT_EQ(rows[next_row], "NEXT") << "the shell's output shares its row";
  for (std::size_t row = next_row + 1; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row], "") << "row " << row + 1 << " below the shell's output";
  }
  return next_row;
}

// tmux's own view of the pane after the end: the main screen, cursor shown right after NEXT,
// autowrap on, and NEXT in the terminal's default colours.
void ExpectTmuxPaneGivenBack(TmuxWindow& window, int next_row) {
  EXPECT_EQ(window.Format("#{alternate_on} #{cursor_flag} #{wrap_flag}"), "0 1 1");
  EXPECT_EQ(window.Format("#{cursor_x} #{cursor_y}"), "4 " + std::to_string(next_row));
  const std::vector<std::string> coloured = window.RowsWithAttributes();
  ASSERT_GT(coloured.size(), static_cast<std::size_t>(next_row));
  // Only resets may come before it, after it on its row, and on the rows below, which the
  // shell goes on to use: the game's colours, bold or reverse would show there.
  std::string shells = coloured[next_row];
  for (std::size_t row = next_row + 1; row < coloured.size(); ++row) shells += coloured[row];
  for (std::size_t at = shells.find('\x1b'); at != std::string::npos;
       at = shells.find('\x1b', at + 1)) {
    const std::size_t end = shells.find('m', at);
    ASSERT_NE(end, std::string::npos);
    std::string parameters = shells.substr(at + 2, end - at - 2);
    for (std::size_t start = 0; start <= parameters.size();) {
      const std::size_t semicolon = parameters.find(';', start);
      const std::string field = parameters.substr(start, semicolon - start);
      EXPECT_TRUE(field.empty() || field == "0" || field == "39" || field == "49")
          << "attribute " << field << " on the shell's rows";
      if (semicolon == std::string::npos) break;
      start = semicolon + 1;
    }
  }
}

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!support::Installed("tmux")) GTEST_SKIP() << "tmux is not installed (Debian: tmux)";
  }
};

TEST_F(TmuxTest, StoryPlaysToItsEndIn80x24AndGivesTheShellItsScreenBack) {
  TemporaryFolder shell;
  TmuxWindow window(WindowOptions{.argv = InShell(shell, "blabby"),
                                  .window_environment = {"TERM=tmux-256color", "LC_ALL=C.UTF-8"}},
                    80, 24);
  ASSERT_TRUE(window.Started());
  ASSERT_TRUE(PlayToTheClosingPrompt(window, kBlabby));
  ExpectClosingPage(window.LastRows());
  window.Type("\r");
  ASSERT_TRUE(window.WaitUntilShown("NEXT", kPatience));
  const std::vector<std::string> rows = window.LastRows();
  // The alternate screen is left: the shell's screen is back as it was, game and all gone.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "TERM=tmux-256color BEFORE");
  EXPECT_EQ(ExpectCleanEnd(rows, shell), 1);
  ExpectTmuxPaneGivenBack(window, 1);
}

TEST_F(TmuxTest, WithoutAnAlternateScreenTheShellGoesOnBelowTheLastScreen) {
  TemporaryFolder shell;
  TmuxWindow window(WindowOptions{.argv = InShell(shell, "blabby"),
                                  .window_environment = {"TERM=linux", "LC_ALL=C.UTF-8"}},
                    80, 24);
  ASSERT_TRUE(window.Started());
  ASSERT_TRUE(PlayToTheClosingPrompt(window, kBlabby));
  ExpectClosingPage(window.LastRows());
  window.Type("\r");
  ASSERT_TRUE(window.WaitUntilShown("NEXT", kPatience));
  const std::vector<std::string> rows = window.LastRows();
  // The story clears its page as it ends: nothing of it is worth keeping, and the shell
  // goes on at the top of a window cleared in its own colours.
  for (const std::string& row : rows) EXPECT_EQ(row.find("BEFORE"), std::string::npos);
  const int next_row = ExpectCleanEnd(rows, shell);
  EXPECT_EQ(next_row, 0);
  ExpectTmuxPaneGivenBack(window, next_row);
}

TEST_F(TmuxTest, MenuLeftWithoutAnAlternateScreenKeepsItsLastScreen) {
  TemporaryFolder shell;
  TmuxWindow window(WindowOptions{.argv = InShell(shell, "wordgames"),
                                  .window_environment = {"TERM=linux", "LC_ALL=C.UTF-8"}},
                    80, 24);
  ASSERT_TRUE(window.Started());
  ASSERT_TRUE(window.WaitUntilShown("Leave the menu", kPatience));
  EXPECT_FALSE(ShowsNotice(window.LastRows()));
  window.Type("q");
  ASSERT_TRUE(window.WaitUntilShown("NEXT", kPatience));
  const int next_row = ExpectCleanEnd(window.LastRows(), shell);
  ExpectTmuxPaneGivenBack(window, next_row);
}

// Which columns of a row captured with its attributes are in reverse video (from 1).
std::vector<bool> ReversedColumns(const std::string& row) {
  std::vector<bool> reversed(1, false);
  bool on = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
      const std::size_t end = row.find_first_of("ABCDEFGHJKSTfmhlr", i + 2);
      if (end == std::string::npos) break;
      if (row[end] == 'm') {
        const std::string parameters = row.substr(i + 2, end - i - 2);
        for (std::size_t start = 0; start <= parameters.size();) {
          const std::size_t semicolon = std::min(parameters.find(';', start), parameters.size());
          const std::string field = parameters.substr(start, semicolon - start);
          if (field == "7") on = true;
          if (field.empty() || field == "0" || field == "27") on = false;
          start = semicolon + 1;
        }
      }
      i = end;
      continue;
    }
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) reversed.push_back(on);
  }
  return reversed;
}

// NO_COLOR on a terminal whose erasures take the pen's colours (xterm's description) in
// tmux, which, as xterm, erases without reverse video: trekfoot's second input screen is
// cleared in black on light grey, so its 40 columns are reversed to their edges, blank rows
// and the blanks after the text included, and the border around them is not.
TEST_F(TmuxTest, NoColorDrawsTheBlanksOfAReversedScreen) {
  TmuxWindow window(
      WindowOptions{.argv = {std::string(WORDGAMES_BIN_DIR) + "/trekfoot"},
                    .window_environment = {"TERM=xterm-256color", "NO_COLOR=1", "LC_ALL=C.UTF-8"}},
      80, 25);
  ASSERT_TRUE(window.Started());
  ASSERT_TRUE(window.WaitUntilShown("Give me three plural animal names...", kPatience));
  for (const char* animal : {"cats", "dogs", "owls"}) {
    window.Type(animal);
    ASSERT_TRUE(window.WaitUntilShown(std::string("? ") + animal, kPatience));
    window.Type("\r");
  }
  ASSERT_TRUE(window.WaitUntilShown("Give me three colors...", kPatience));
  // The title may show before tmux has taken in the rest of the screen's bytes.
  ASSERT_TRUE(window.WaitUntil(
      [](const std::vector<std::string>& shown) {
        return shown.size() > 1 && shown[1].find('?') != std::string::npos;
      },
      kPatience));
  const std::vector<std::string> rows = window.RowsWithAttributes(/*whole=*/true);
  ASSERT_GE(rows.size(), 25u);
  for (int row = 0; row < 25; ++row) {
    std::vector<bool> reversed = ReversedColumns(rows[row]);
    ASSERT_LE(reversed.size(), 81u) << "row " << row + 1 << ": " << rows[row];
    reversed.resize(81, false);  // tmux leaves out the blanks after the last cell written
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(reversed[column], column > 20 && column <= 60)
          << "row " << row + 1 << " column " << column;
    }
  }
}

TEST(GnuScreen, DefaultSettingsStoryEndsCleanlyInColoursScreenDraws) {
  if (!support::Installed("screen")) GTEST_SKIP() << "GNU screen is not installed (Debian: screen)";
  TemporaryFolder shell;
  // COLORTERM from the terminal GNU screen was started in stays in its windows.
  ScreenWindow window(WindowOptions{.argv = InShell(shell, "blabby"),
                                    .environment = {"COLORTERM=truecolor", "LC_ALL=C.UTF-8"}});
  ASSERT_TRUE(window.Started());
  ASSERT_TRUE(PlayToTheClosingPrompt(window, kBlabby));
  ExpectClosingPage(window.LastRows());
  window.Type("\r");
  ASSERT_TRUE(window.WaitUntilShown("NEXT", kPatience));
  // Its alternate screen is off, so the story's screens stay where the shell's were. The
  // story clears its page as it ends: the window is left cleared, and the shell goes on at
  // its top row.
  const std::vector<std::string> rows = window.LastRows();
  for (const std::string& row : rows) EXPECT_EQ(row.find("BEFORE"), std::string::npos);
  EXPECT_EQ(ExpectCleanEnd(rows, shell), 0);

  const std::string bytes = window.Logged();
  ASSERT_NE(bytes.find("TERM=screen"), std::string::npos) << "not GNU screen's own TERM";
  EXPECT_EQ(bytes.find("38;2;"), std::string::npos) << "24-bit colour, which screen dims";
  EXPECT_EQ(bytes.find("48;2;"), std::string::npos);
  // Its colours are there, in the indexed forms: the closing page's green background and the
  // dark grey of its text, bold black in screen's 8 colours.
  const std::vector<int> parameters = support::SgrParameters(bytes);
  EXPECT_NE(std::find(parameters.begin(), parameters.end(), 42), parameters.end());
  EXPECT_NE(std::find(parameters.begin(), parameters.end(), 30), parameters.end());
  EXPECT_NE(std::find(parameters.begin(), parameters.end(), 1), parameters.end());
}

}  // namespace
