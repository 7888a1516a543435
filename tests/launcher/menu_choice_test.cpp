// What each key does on the menu: numbers run, the arrows move the highlight round the seven
// entries, Enter takes the highlighted one, and Esc, 7 and Q quit.
#include "menu_choice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "support/key_event_print.hpp"

namespace launcher {

std::ostream& operator<<(std::ostream& out, const MenuStep& step) {
  const char* action = step.action == MenuAction::Run    ? "Run"
                       : step.action == MenuAction::Quit ? "Quit"
                                                         : "Stay";
  return out << action << " " << step.highlighted;
}

namespace {

using console::KeyEvent;

struct KeyCase {
  const char* what;
  int highlighted;
  KeyEvent key;
  MenuStep expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

class MenuKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKey, GivesTheStep) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(ChooseFromKey(c.highlighted, c.key), c.expected) << c.what;
}

constexpr auto kStay = MenuAction::Stay;
constexpr auto kRun = MenuAction::Run;
constexpr auto kQuit = MenuAction::Quit;

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKey,
    ::testing::Values(
        KeyCase{"1 runs the quiz whatever is highlighted", 4, {'1'}, {kRun, 0}},
        KeyCase{"6 runs the last game", 0, {'6'}, {kRun, 5}},
        KeyCase{"7 quits", 2, {'7'}, {kQuit, kQuitEntry}},
        KeyCase{"q quits", 2, {'q'}, {kQuit, kQuitEntry}},
        KeyCase{"Q quits", 2, {'Q', console::kModShift}, {kQuit, kQuitEntry}},
        KeyCase{"Esc quits", 0, {27}, {kQuit, kQuitEntry}},
        KeyCase{"0 does nothing", 3, {'0'}, {kStay, 3}},
        KeyCase{"8 does nothing", 3, {'8'}, {kStay, 3}},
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
        KeyCase{"F1 does nothing", 1, {console::kKeyF1}, {kStay, 1}}),
    [](const auto& test) {
      std::string name = test.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// PgDn from the top and PgUp from Quit, a page at a time, bring every story into view on the
// way, for lists of every length around a page's multiples.
TEST(MenuPages, PgDnAndPgUpShowEveryStory) {
  for (int stories = 1; stories <= 23; ++stories) {
    for (const bool down : {true, false}) {
      const int quit = QuitEntry(stories);
      int highlighted = down ? 0 : quit;
      // The list as far from where the highlight goes as it can be (Home and End leave it).
      int first_shown = down ? std::max(0, stories - kStoryRows) : 0;
      std::vector<bool> shown(static_cast<std::size_t>(stories), false);
      for (int presses = 0; presses < 20 && highlighted != (down ? quit : 0); ++presses) {
        const console::KeyEvent key{down ? console::kKeyPageDown : console::kKeyPageUp};
        highlighted = ChooseFromKey(highlighted, key, stories).highlighted;
        first_shown = FirstShownStory(first_shown, highlighted, stories);
        for (int row = first_shown; row < std::min(stories, first_shown + kStoryRows); ++row) {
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

}  // namespace
}  // namespace launcher
