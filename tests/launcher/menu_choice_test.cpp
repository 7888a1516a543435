// What each key does on the menu: numbers run, the arrows move the highlight round the seven
// entries, Enter takes the highlighted one, and Esc, 7 and Q quit. In plain mode a typed line
// chooses by number.
#include "menu_choice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/key_event_print.hpp"

namespace launcher {

// Stands in launcher itself and not in the unnamed namespace below, because GoogleTest finds a
// printer by argument-dependent lookup, which does not look through to an unnamed namespace. A
// failed comparison then shows a step as, say, "Run 2" instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const MenuStep& step) {
  // The chain ends in "Stay" for whatever is not named before it, so an action added to MenuAction
  // needs a branch of its own here or failures will call it Stay.
  const char* action = step.action == MenuAction::Run      ? "Run"
                       : step.action == MenuAction::Quit   ? "Quit"
                       : step.action == MenuAction::Remove ? "Remove"
                                                           : "Stay";
  return out << action << " " << step.highlighted;
}

namespace {

using console::KeyEvent;

// One key press on a menu without story files: the entry highlighted before it, counted from 0,
// and the step it must give. A Stay still carries a highlight, since a key that moves it and a key
// that is ignored differ in that number alone.
struct KeyCase {
  const char* what;
  int highlighted;
  KeyEvent key;
  MenuStep expected;
};

// GoogleTest picks this up by the type of the parameter; without it a case would be printed as the
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

class MenuKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKey, GivesTheStep) {
  const KeyCase& c = GetParam();
  // No story count is passed here, so these cases cover the menu in which Quit directly follows
  // the games.
  EXPECT_EQ(ChooseFromKey(c.highlighted, c.key), c.expected) << c.what;
}

// Short names that keep a row of the tables below on one or two lines.
constexpr auto kStay = MenuAction::Stay;
constexpr auto kRun = MenuAction::Run;
constexpr auto kQuit = MenuAction::Quit;
// The digits of the games of games.list and of Quit after them.
constexpr std::uint32_t kLastGameKey = '0' + kGameCount;
// Entries count from 0 and keys from 1, hence '1' here but '0' with a count above. With six games
// the last one is entry 5 with key '6', and Quit is entry 6 with key '7'.
constexpr std::uint32_t kQuitKey = '1' + kQuitEntry;
// The text a player types for an entry: entry 0 gives "1".
std::string Number(int entry) {
  return std::to_string(entry + 1);
}

// The digit, letter and Esc rows that run or quit start from another entry than the one they
// expect, so a step that merely kept the old highlight would fail. 27 is Esc and 13 is Enter. The
// rows with Alt or Ctrl check that a modifier makes a different key of a known code.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKey,
    ::testing::Values(
        KeyCase{"1 runs the quiz whatever is highlighted", 4, {'1'}, {kRun, 0}},
        KeyCase{"the last game's digit runs it", 0, {kLastGameKey}, {kRun, kGameCount - 1}},
        KeyCase{"Quit's digit quits", 2, {kQuitKey}, {kQuit, kQuitEntry}},
        KeyCase{"q quits", 2, {'q'}, {kQuit, kQuitEntry}},
        KeyCase{"Q quits", 2, {'Q', console::kModShift}, {kQuit, kQuitEntry}},
        KeyCase{"Esc quits", 0, {27}, {kQuit, kQuitEntry}},
        KeyCase{"0 does nothing", 3, {'0'}, {kStay, 3}},
        KeyCase{"the digit after Quit's does nothing", 3, {kQuitKey + 1}, {kStay, 3}},
        KeyCase{"Alt+1 is not 1", 3, {'1', console::kModAlt}, {kStay, 3}},
        KeyCase{"Down moves on", 0, {console::kKeyDown}, {kStay, 1}},
        KeyCase{"Down from Quit wraps to the top", kQuitEntry, {console::kKeyDown}, {kStay, 0}},
        KeyCase{"Up moves back", 3, {console::kKeyUp}, {kStay, 2}},
        KeyCase{"Up from the top wraps to Quit", 0, {console::kKeyUp}, {kStay, kQuitEntry}},
        KeyCase{"Ctrl+Down does nothing", 3, {console::kKeyDown, console::kModCtrl}, {kStay, 3}},
        KeyCase{"Home goes to the quiz", 5, {console::kKeyHome}, {kStay, 0}},
        KeyCase{"End goes to Quit", 1, {console::kKeyEnd}, {kStay, kQuitEntry}},
        KeyCase{"Enter runs the highlighted game", 2, {13}, {kRun, 2}},
        KeyCase{"Enter on Quit quits", kQuitEntry, {13}, {kQuit, kQuitEntry}},
        KeyCase{"a letter does nothing", 1, {'x'}, {kStay, 1}},
        KeyCase{"F1 does nothing", 1, {console::kKeyF1}, {kStay, 1}},
        KeyCase{"Del on a game does nothing", 2, {console::kKeyDelete}, {kStay, 2}},
        KeyCase{
            "Del on Quit does nothing", kQuitEntry, {console::kKeyDelete}, {kStay, kQuitEntry}}),
    [](const auto& test) {
      // GoogleTest accepts only letters, digits and underscores in a case's name, and the names
      // must differ within the suite. "Alt+1 is not 1" becomes "Alt_1_is_not_1", so two
      // descriptions that differ in punctuation alone would clash.
      std::string name = test.param.what;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Del asks to remove the file of one's own highlighted, and only such a file.
TEST(MenuKeys, DelRemovesOnlyAFileOfOnesOwn) {
  // Three files tell the first, a middle and the last one apart. With six games they are entries
  // 6, 7 and 8, and Quit is entry 9.
  constexpr int kFiles = 3;
  const console::KeyEvent del{console::kKeyDelete};
  // First the two ends of the range of files, where an off-by-one would show, then the neighbours
  // just outside it: the last game before and Quit after. There the highlight must stay where it
  // was.
  EXPECT_EQ(ChooseFromKey(kFirstOwnFileEntry, del, kFiles),
            (MenuStep{MenuAction::Remove, kFirstOwnFileEntry}));
  EXPECT_EQ(ChooseFromKey(kFirstOwnFileEntry + kFiles - 1, del, kFiles),
            (MenuStep{MenuAction::Remove, kFirstOwnFileEntry + kFiles - 1}));
  EXPECT_EQ(ChooseFromKey(kFirstOwnFileEntry - 1, del, kFiles),
            (MenuStep{kStay, kFirstOwnFileEntry - 1}));
  EXPECT_EQ(ChooseFromKey(QuitEntry(kFiles), del, kFiles), (MenuStep{kStay, QuitEntry(kFiles)}));
  // With Ctrl held the key asks for nothing, even on an entry that plain Del would remove.
  EXPECT_EQ(ChooseFromKey(kFirstOwnFileEntry, {console::kKeyDelete, console::kModCtrl}, kFiles),
            (MenuStep{kStay, kFirstOwnFileEntry}));
}

// PgDn from the top and PgUp from Quit, a page at a time, bring every story into view on the
// way, for lists of every length around a page's multiples.
TEST(MenuPages, PgDnAndPgUpShowEveryStory) {
  for (int stories = 1; stories <= 23; ++stories) {
    for (const bool down : {true, false}) {
      const int quit = QuitEntry(stories);
      // PgDn starts at the top entry and must reach Quit; PgUp goes the other way.
      int highlighted = down ? 0 : quit;
      // The list as far from where the highlight goes as it can be (Home and End leave it).
      int first_shown = down ? std::max(0, stories - kOwnFilesShown) : 0;
      // One mark for each story, set once a press has brought it into view. The window before the
      // first press is not marked, so stories seen only there do not count.
      std::vector<bool> shown(static_cast<std::size_t>(stories), false);
      // The limit of 20 presses ends the loop if the highlight gets stuck; the check after the
      // loop then reports it.
      for (int presses = 0; presses < 20 && highlighted != (down ? quit : 0); ++presses) {
        const console::KeyEvent key{down ? console::kKeyPageDown : console::kKeyPageUp};
        highlighted = ChooseFromKey(highlighted, key, stories).highlighted;
        // The new window depends on the old one as well as on the highlight, so first_shown is
        // carried from press to press and updated after the highlight has moved.
        first_shown = FirstShownOwnFile(first_shown, highlighted, stories);
        // The bound by the number of stories keeps the index inside the vector when the list is
        // shorter than the window.
        for (int row = first_shown; row < std::min(stories, first_shown + kOwnFilesShown); ++row) {
          shown[static_cast<std::size_t>(row)] = true;
        }
      }
      EXPECT_EQ(highlighted, down ? quit : 0) << stories << " stories";
      for (int story = 0; story < stories; ++story) {
        EXPECT_TRUE(shown[static_cast<std::size_t>(story)])
            << "story " << story << " of " << stories << (down ? ", PgDn" : ", PgUp");
      }
    }
  }
}

// One typed line, and the number of story files on the menu it is typed at, since that number
// decides where Quit is.
struct LineCase {
  const char* what;
  std::string line;
  int stories;
  std::optional<MenuStep> expected;  // nothing: the prompt is asked again
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.what;
}

class MenuLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MenuLine, ChoosesByNumber) {
  const LineCase& c = GetParam();
  // An empty optional is not the same as a Stay step: a line that chooses nothing must give no
  // step at all.
  EXPECT_EQ(ChooseFromLine(c.line, c.stories), c.expected) << c.what;
}

// Stories push Quit down. With six games and two stories, 7 and 8 run the stories and 9 quits,
// while without stories 7 quits. The last row's number does not fit in 64 bits, so it must be
// turned down and not wrap round to some entry or throw.
INSTANTIATE_TEST_SUITE_P(
    Lines, MenuLine,
    ::testing::Values(
        LineCase{"1 runs the quiz", "1", 0, MenuStep{kRun, 0}},
        LineCase{"the last game's number runs it", Number(kGameCount - 1), 0,
                 MenuStep{kRun, kGameCount - 1}},
        LineCase{"Quit's number quits without stories", Number(kQuitEntry), 0,
                 MenuStep{kQuit, kQuitEntry}},
        LineCase{"Quit's number is the first story with stories", Number(kFirstOwnFileEntry), 2,
                 MenuStep{kRun, kFirstOwnFileEntry}},
        LineCase{"the last story", Number(kFirstOwnFileEntry + 1), 2,
                 MenuStep{kRun, kFirstOwnFileEntry + 1}},
        LineCase{"the last number quits with stories", Number(QuitEntry(2)), 2,
                 MenuStep{kQuit, QuitEntry(2)}},
        LineCase{"numbers past ten", "12", 11, MenuStep{kRun, 11}},
        LineCase{"blanks around the number", "  3 ", 0, MenuStep{kRun, 2}},
        LineCase{"a leading zero", "03", 0, MenuStep{kRun, 2}},
        LineCase{"q quits", "q", 3, MenuStep{kQuit, QuitEntry(3)}},
        LineCase{"Q quits", " Q", 0, MenuStep{kQuit, kQuitEntry}},
        LineCase{"past the last entry", Number(kQuitEntry + 1), 0, std::nullopt},
        LineCase{"zero", "0", 0, std::nullopt}, LineCase{"a sign", "+2", 0, std::nullopt},
        LineCase{"negative", "-1", 0, std::nullopt}, LineCase{"an empty line", "", 0, std::nullopt},
        LineCase{"only blanks", "   ", 0, std::nullopt},
        LineCase{"two numbers", "1 2", 0, std::nullopt},
        LineCase{"a word", "gramlet", 0, std::nullopt},
        LineCase{"what an arrow key leaves", "[A", 0, std::nullopt},
        LineCase{"an arrow key's bytes", "\x1b[B", 0, std::nullopt},
        LineCase{"Esc", "\x1b", 0, std::nullopt},
        LineCase{"a number too long for any menu", "99999999999999999999", 0, std::nullopt}),
    [](const auto& test) {
      // The same rule for names as for the keys: "q quits" and "Q quits" stay distinct because the
      // case of letters is kept.
      std::string name = test.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace launcher
