#include "menu_screen.hpp"

#include <algorithm>

#include "game_catalogue.hpp"
#include "game_outcome.hpp"
#include "menu_choice.hpp"
#include "shelf_entries.hpp"

namespace launcher {
namespace {

using namespace console::statements;

constexpr int kBackground = 1;  // blue
constexpr int kText = 7;
constexpr int kBright = 15;
constexpr int kAccent = 14;  // yellow
constexpr int kBarText = 0;
constexpr int kBarBackground = 3;    // cyan
constexpr int kAlarmBackground = 4;  // red
constexpr std::size_t kMargin = 3;
// The screen has 23 rows for the menu: its key help ends on the 24th, and a line ended there
// would scroll it. Each game takes one of the blank rows under Quit, where there are no files
// of one's own, and one of the rows that show those files (kOwnFilesShown), where there are.
constexpr int kBlankRowsUnderQuit = 8 - kGameCount;
static_assert(kBlankRowsUnderQuit >= 0 && kOwnFilesShown > 0,
              "the menu's screen has rows for 8 games");

// Code page 437 glyphs.
constexpr char kPointer = '\x10';
constexpr char kArrowUp = '\x18';
constexpr char kArrowDown = '\x19';
// 38 bars and two corners make 40 columns, which the 20 blanks in front centre on 80. The title
// between its sides has to be 38 wide as well.
const std::string kBoxTop = "\xC9" + std::string(38, '\xCD') + "\xBB";
const std::string kBoxBottom = "\xC8" + std::string(38, '\xCD') + "\xBC";
const std::string kBoxTitle =
    "\xBA" + std::string("          W O R D   G A M E S         ") + "\xBA";

// Also cuts a text longer than width, so the result has exactly that many bytes.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string EntryText(int entry, const ShelfView& stories) {
  if (entry == QuitEntry(stories.Count())) {
    return Padded(" " + std::to_string(kQuitEntry + 1) + "  Quit      Leave the menu", kBarWidth);
  }
  if (entry >= kFirstOwnFileEntry) {
    return ShelfEntryText(stories.shelf, entry - kFirstOwnFileEntry, kBarWidth);
  }
  const Game& game = Games()[entry];
  return Padded(" " + std::to_string(entry + 1) + "  " + Padded(std::string(game.name), 10) +
                    std::string(game.menu_line),
                kBarWidth);
}

// Writes the menu's statements in the order they run.
class MenuDrawing {
 public:
  MenuDrawing(int highlighted, const ShelfView& stories)
      : highlighted_(highlighted), stories_(stories) {}

  console::Statements Draw(const std::vector<std::string>& message) {
    const bool with_stories = stories_.Count() > 0;
    Add(SetColor(kText, kBackground));
    Add(ClearScreen());
    Add(Print("", EndLine));
    Add(SetColor(kAccent, kBackground));
    Add(Print(std::string(20, ' ') + kBoxTop, EndLine));
    Add(Print(std::string(20, ' ') + kBoxTitle, EndLine));
    Add(Print(std::string(20, ' ') + kBoxBottom, EndLine));
    Add(SetColor(kText, kBackground));
    Add(Print("", EndLine));
    // With story files listed, the rows of the introduction go to them.
    if (!with_stories) {
      Add(Print("   Games for a room full of people. Warm up with the quiz, then pick a story:",
                EndLine));
      Add(Print("   it asks for words of given kinds and tells its tale with them.", EndLine));
      Add(Print("", EndLine));
    }
    for (int entry = 0; entry < kGameCount; ++entry) Entry(entry);
    Add(Print("", EndLine));
    if (with_stories) {
      Stories();
      Add(Print("", EndLine));
    }
    Entry(QuitEntry(stories_.Count()));
    if (!with_stories) {
      for (int row = 0; row < kBlankRowsUnderQuit; ++row) Add(Print("", EndLine));
    }
    Message(message);
    Add(Print("", EndLine));
    if (with_stories) {
      Add(Print("   " + NumberKeys() + ", or choose with " + kArrowUp + " " + kArrowDown +
                    " PgUp PgDn and press Enter.  Esc or Q quits.",
                EndLine));
    } else {
      Add(Print("   " + NumberKeys() + ", or choose with " + kArrowUp + " and " + kArrowDown +
                    " and press Enter.  Esc or Q quits.",
                EndLine));
    }
    return std::move(statements_);
  }

 private:
  void Add(console::Statement statement) { statements_.push_back(std::move(statement)); }

  // `scroll_mark` stands in the margin's first column: an arrow where more stories are above or
  // below the rows shown.
  void Entry(int entry, char scroll_mark = ' ') {
    const std::string text = EntryText(entry, stories_);
    if (entry == highlighted_) {
      // The mark, one blank and the pointer fill the three columns of the margin, just as the mark
      // and two blanks do in the other branch, so the text does not shift when the highlight
      // moves.
      Add(Print(scroll_mark + std::string(kMargin - 2, ' ') + kPointer, Adjacent));
      Add(SetColor(kBarText, kBarBackground));
      Add(Print(text, Adjacent));
    } else {
      Add(Print(scroll_mark + std::string(kMargin - 1, ' '), Adjacent));
      Add(SetColor(kAccent, kBackground));
      // The first four columns, such as " 1  ", hold the key and get the accent colour.
      Add(Print(text.substr(0, 4), Adjacent));
      Add(SetColor(kText, kBackground));
      Add(Print(text.substr(4), Adjacent));
    }
    // Back to the normal colours before the line ends, so that the bar's background does not reach
    // past its text.
    Add(SetColor(kText, kBackground));
    Add(Print("", EndLine));
  }

  // The rows of story files, with arrows where more are above or below.
  void Stories() {
    const int shown = std::min(stories_.Count() - stories_.first_shown, kOwnFilesShown);
    for (int row = 0; row < shown; ++row) {
      const int story = stories_.first_shown + row;
      char mark = ' ';
      if (row == 0 && story > 0) mark = kArrowUp;
      if (row == shown - 1 && story + 1 < stories_.Count()) mark = kArrowDown;
      Entry(kFirstOwnFileEntry + story, mark);
    }
  }

  void Message(const std::vector<std::string>& message) {
    // Both lines are printed even without a message, so the key help keeps its row; lines after
    // the second are not shown.
    for (std::size_t line = 0; line < 2; ++line) {
      Add(Print(std::string(kMargin, ' '), Adjacent));
      if (line < message.size()) {
        Add(SetColor(kBright, kAlarmBackground));
        // In the screen's characters first, so that the cut counts characters.
        Add(Print(Padded(" " + KeepEnd(ScreenText(message[line]), kBarWidth - 2), kBarWidth),
                  Adjacent));
        Add(SetColor(kText, kBackground));
      }
      Add(Print("", EndLine));
    }
  }

  const int highlighted_;
  const ShelfView& stories_;
  console::Statements statements_;
};

}  // namespace

console::Statements MenuScreen(int highlighted, const std::vector<std::string>& message,
                               const ShelfView& stories) {
  return MenuDrawing(highlighted, stories).Draw(message);
}

}  // namespace launcher
