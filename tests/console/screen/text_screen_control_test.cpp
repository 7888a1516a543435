// Control characters on the screen, glyph codes, and the line editor's echo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/text_screen.hpp"
#include "support/recording_screen_output.hpp"

namespace {

using console::Cell;
using console::PrintEnd;
using console::TextScreen;
using support::RecordingScreenOutput;
using support::RowTrimmed;

// Flattens the screen row by row, up to the current width, so that one vector comparison catches a
// changed glyph or attribute in any visible cell.
std::vector<Cell> AllCells(const TextScreen& screen) {
  std::vector<Cell> cells;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= screen.Width(); ++column) {
      cells.push_back(screen.At(row, column));
    }
  }
  return cells;
}

// Column 41 at width 40 is the pending position: the last column has been written and the wrap
// waits for the next character.
struct MoveCase {
  std::uint8_t code;
  int row, column;        // before, at width 40
  int to_row, to_column;  // after
};

class CursorControlTest : public testing::TestWithParam<MoveCase> {};

// The printed word gives the snapshot something to lose, so a move that wrote or erased there
// would show. The snapshot is taken after SetCursor, which leaves PutChar as the sole step between
// the two comparisons.
TEST_P(CursorControlTest, MovesTheCursorWithinTheWindowOnly) {
  const MoveCase& c = GetParam();
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText("unchanged", PrintEnd::Adjacent);
  screen.SetCursor(c.row, c.column);
  const auto before = AllCells(screen);
  screen.PutChar(c.code);
  EXPECT_EQ(screen.CursorRow(), c.to_row);
  EXPECT_EQ(screen.CursorColumn(), c.to_column);
  EXPECT_EQ(AllCells(screen), before);
  EXPECT_EQ(screen.ScrollCount(), 0u);
}

// Right from 5,40 and from the pending 5,41 both land on 6,1, but at the end of row 24 the cursor
// stops at column 40 instead of scrolling. Row 25 is closed off: left, right, up and down never
// leave it, and nothing steps down into it from row 24. Code 11 does leave it, for 1,1. Left from
// column 41 goes to 40, while up keeps column 41.
INSTANTIATE_TEST_SUITE_P(Edges, CursorControlTest,
                         testing::Values(
                             // 28: right
                             MoveCase{28, 5, 10, 5, 11}, MoveCase{28, 5, 40, 6, 1},
                             MoveCase{28, 5, 41, 6, 1}, MoveCase{28, 23, 40, 24, 1},
                             MoveCase{28, 24, 40, 24, 40}, MoveCase{28, 24, 41, 24, 40},
                             MoveCase{28, 25, 40, 25, 40}, MoveCase{28, 25, 39, 25, 40},
                             // 29: left
                             MoveCase{29, 5, 10, 5, 9}, MoveCase{29, 5, 1, 4, 40},
                             MoveCase{29, 5, 41, 5, 40}, MoveCase{29, 2, 1, 1, 40},
                             MoveCase{29, 1, 1, 1, 1}, MoveCase{29, 25, 1, 25, 1},
                             MoveCase{29, 24, 1, 23, 40},
                             // 30: up
                             MoveCase{30, 5, 3, 4, 3}, MoveCase{30, 2, 41, 1, 41},
                             MoveCase{30, 1, 3, 1, 3}, MoveCase{30, 25, 3, 25, 3},
                             // 31: down
                             MoveCase{31, 5, 3, 6, 3}, MoveCase{31, 23, 3, 24, 3},
                             MoveCase{31, 24, 3, 24, 3}, MoveCase{31, 25, 3, 25, 3},
                             // 11: window top
                             MoveCase{11, 17, 22, 1, 1}, MoveCase{11, 25, 41, 1, 1}),
                         [](const auto& test) {
                           // Test names must be unique within the suite and hold no punctuation,
                           // so the code and the starting position are spelled out; a new case
                           // needs a different combination of the three.
                           const MoveCase& c = test.param;
                           return "Code" + std::to_string(c.code) + "Row" + std::to_string(c.row) +
                                  "Column" + std::to_string(c.column);
                         });

// A to_column of width + 1 means that the tab filled the row and left the wrap pending.
struct TabCase {
  int width, column;
  int to_row, to_column;  // from row 3
};

class TabTest : public testing::TestWithParam<TabCase> {};

TEST_P(TabTest, WritesBlanksToTheNextTabColumn) {
  const TabCase& c = GetParam();
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = c.width, .row = 3, .column = 1});
  // The text is exactly one row long, so the cursor is left pending and the next text starts on
  // row 4 with no empty row between.
  screen.PrintText(std::string(c.width, '#'), PrintEnd::Adjacent);  // fills row 3
  screen.PrintText(std::string(c.width, '#'), PrintEnd::Adjacent);  // and row 4
  // Foreground 0 and background 2 give attribute 0x20, the background in the high four bits, which
  // tells the tab's blanks from untouched cells.
  screen.SetColor(0, 2);
  screen.SetCursor(3, c.column);
  screen.PutChar(9);
  EXPECT_EQ(screen.CursorRow(), c.to_row);
  EXPECT_EQ(screen.CursorColumn(), c.to_column);
  // Every cell from the start to the cursor holds a blank in the current colours; cells are
  // counted from row 3, column 1.
  const int from = c.column - 1;
  // For width 40 and column 41 ending at 4,9, from is 40 and to is 1 * 40 + 9 - 1 = 48: eight
  // blanks, in columns 1 to 8 of row 4.
  const int to = (c.to_row - 3) * c.width + c.to_column - 1;
  int blanks = 0;
  for (int place = from; place < to; ++place) {
    const int row = 3 + place / c.width, column = place % c.width + 1;
    ASSERT_EQ(screen.At(row, column), (Cell{' ', 0x20})) << row << "," << column;
    ++blanks;
  }
  // When the tab ends at column 41, to is 40 and this looks at row 4, column 1, which is why row 4
  // was filled as well.
  EXPECT_EQ(screen.At(3 + to / c.width, to % c.width + 1).code, '#') << "nothing beyond";
  // Without this a wrong expectation with to at or before from would skip the loop and check no
  // blank.
  EXPECT_GE(blanks, 1);
}

// Stops lie at columns 1, 9, 17 and so on. From a stop the tab goes on to the next, 9 to 17, and
// from column 40 it writes a single blank. From the pending column 41 it wraps first and then
// fills up to column 9 of the next row.
INSTANTIATE_TEST_SUITE_P(Columns, TabTest,
                         testing::Values(TabCase{40, 1, 3, 9}, TabCase{40, 8, 3, 9},
                                         TabCase{40, 9, 3, 17}, TabCase{40, 33, 3, 41},
                                         TabCase{40, 40, 3, 41}, TabCase{40, 41, 4, 9},
                                         TabCase{80, 73, 3, 81}, TabCase{80, 79, 3, 81},
                                         TabCase{80, 2, 3, 9}),
                         [](const auto& test) {
                           return "Width" + std::to_string(test.param.width) + "Column" +
                                  std::to_string(test.param.column);
                         });

// The first blank needs a new row, so the screen scrolls once, and the eight blanks then end at
// column 9 of the same row 24.
TEST(TabTest, BlanksAtThePendingPositionOnRow24Scroll) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 24, .column = 41});
  screen.PutChar(9);
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 9);
}

TEST(ControlTest, BellRingsWithoutMovingTheCursor) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 2, .column = 1});
  // The literal is split because a hex escape takes in every hex digit that follows: "\x07cd"
  // would be read as one escape.
  screen.PrintText(
      "ab\x07"
      "cd",
      PrintEnd::Adjacent);
  EXPECT_EQ(output.bells, 1);
  EXPECT_EQ(RowTrimmed(screen, 2), "abcd");
  EXPECT_EQ(screen.CursorColumn(), 5);
  EXPECT_EQ(output.redirected, "");
}

// Code 8 takes a cell of its own instead of stepping back, so four characters leave the cursor at
// column 5.
TEST(ControlTest, BackspaceIsAGlyph) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText(
      "ab\x08"
      "c",
      PrintEnd::Adjacent);
  EXPECT_EQ(RowTrimmed(screen, 1),
            "ab\x08"
            "c");
  EXPECT_EQ(screen.CursorColumn(), 5);
}

TEST(ControlTest, CodesNotObeyedAreStoredAsGlyphs) {
  std::string glyphs;
  for (int code = 0; code < 32; ++code) {
    // Leaves out the codes that PutChar or PrintText obeys: bell, tab, line ends, window top, form
    // feed and the four cursor moves from 28 up.
    if (code != 7 && code != 9 && code != 10 && code != 11 && code != 12 && code != 13 &&
        code < 28) {
      glyphs += static_cast<char>(code);
    }
  }
  glyphs += '\x7f';
  glyphs += '\xff';
  ASSERT_EQ(glyphs.size(), 24u);  // 0-6, 8, 14-27, 127, 255
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText(glyphs, PrintEnd::Adjacent);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // The cast matters where char is signed: 0xFF would otherwise compare as -1 against a stored
    // 255.
    EXPECT_EQ(screen.At(1, static_cast<int>(i) + 1).code, static_cast<std::uint8_t>(glyphs[i]));
  }
  EXPECT_EQ(screen.CursorColumn(), 25);
  EXPECT_EQ(output.bells, 0);
}

// A carriage return does not go back over its own row: "two" starts row 2 and leaves "one" whole.
TEST(ControlTest, LineFeedAndCarriageReturnBothEndTheRow) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText("one\rtwo\nthree", PrintEnd::Adjacent);
  EXPECT_EQ(RowTrimmed(screen, 1), "one");
  EXPECT_EQ(RowTrimmed(screen, 2), "two");
  EXPECT_EQ(RowTrimmed(screen, 3), "three");
}

TEST(ControlTest, FormFeedClearsTheScreen) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 25, .column = 1});
  screen.SetCursor(25, 1);
  screen.PrintText("bottom", PrintEnd::Adjacent);
  screen.SetColor(1, 6);
  // The x is wiped by the clear that follows it, and y is then the first character at the top
  // left.
  screen.PrintText("x\x0cy", PrintEnd::Adjacent);
  EXPECT_EQ(RowTrimmed(screen, 25), "");
  // The clear reaches row 25 too and fills it with the colours set just before, 1 on 6, not those
  // "bottom" was written in.
  EXPECT_EQ(screen.At(25, 1).attribute, 0x61);
  EXPECT_EQ(screen.At(1, 1), (Cell{'y', 0x61}));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

// Codes 13 and 7 fill columns 39 and 40 and leave the wrap pending, so nothing scrolls yet. The
// third code forces the wrap: row 24 moves up to 23, and code 9 is stored in one cell at column 1
// instead of being expanded as a tab.
TEST(EchoCharTest, StoresControlCodesAsGlyphsWithTheDeferredWrap) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 24, .column = 39});
  screen.EchoChar(13);
  screen.EchoChar(7);
  EXPECT_EQ(screen.At(24, 39).code, 13);
  EXPECT_EQ(screen.At(24, 40).code, 7);
  EXPECT_EQ(screen.CursorColumn(), 41);
  EXPECT_EQ(output.bells, 0);
  EXPECT_EQ(screen.ScrollCount(), 0u);
  screen.EchoChar(9);
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(screen.At(23, 40).code, 7);
  EXPECT_EQ(screen.At(24, 1).code, 9);
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

// Echo goes to the cells and not to the redirected text, whose own column count therefore stays at
// 1. The new line on row 24 scrolls, which moves "ok" up to row 23.
TEST(EchoCharTest, WritesTheCellsEvenWhenRedirected) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 24, .column = 1, .redirected = true});
  screen.EchoChar('o');
  screen.EchoChar('k');
  screen.EchoNewLine();
  EXPECT_EQ(RowTrimmed(screen, 23), "ok");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(output.redirected, "");
  EXPECT_EQ(screen.OutputColumn(), 1);
}

}  // namespace
