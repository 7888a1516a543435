// Screen state: start, colours, width, clearing, scrolling, the hand back and the version.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "screen/text_screen.hpp"
#include "support/recording_screen_output.hpp"

namespace {

using console::Cell;
using console::PrintEnd;
using console::RunTimeError;
using console::TextScreen;
using support::RecordingScreenOutput;
using support::RowTrimmed;

// Every cell of the screen, all 80 columns of each row, to compare whole screens.
std::vector<Cell> AllCells(const TextScreen& screen) {
  // Cells are listed row by row up to the current width, 1000 of them at width 40 and 2000 at 80.
  // Lists taken at different widths therefore compare as unequal.
  std::vector<Cell> cells;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= screen.Width(); ++column) {
      cells.push_back(screen.At(row, column));
    }
  }
  return cells;
}

// Checks the code as well as the attribute. With the default code it is true only if the rows are
// blank too, so callers use it to test for cleared rows.
bool AllAttributes(const TextScreen& screen, int first_row, int last_row, std::uint8_t attribute,
                   std::uint8_t code = ' ') {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 1; column <= screen.Width(); ++column) {
      if (screen.At(row, column) != Cell{code, attribute}) return false;
    }
  }
  return true;
}

// Row r shows the letter 'A' + r - 1, on every row including 25.
void FillRows(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // Each row needs its own SetCursor, as PutChar moves just one column on. Row 25 can be written
    // this way without a scroll. The cursor ends there at column 2, so a test has to place it
    // before using it.
    screen.SetCursor(row, 1);
    screen.PutChar(static_cast<std::uint8_t>('A' + row - 1));
  }
}

// Colours, border and shape are not given in the start values, so these are the screen's defaults:
// grey on black, attribute 0x07, cursor hidden.
TEST(StartTest, TakesOverTheDisplayAsFound) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 7, .column = 12});
  EXPECT_EQ(screen.Width(), 40);
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 12);
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.Background(), 0);
  EXPECT_EQ(screen.Border(), 0);
  EXPECT_EQ(screen.Attribute(), 0x07);
  EXPECT_EQ(screen.Shape(), console::CursorShape::Hidden);
  EXPECT_FALSE(screen.PrinterEcho());
  EXPECT_EQ(screen.OutputColumn(), 1);
  EXPECT_TRUE(AllAttributes(screen, 1, 25, 0x07));
}

// The cursor is reported on row 24 at once, but the scroll that makes room for it is put off until
// the screen is used.
TEST(StartTest, OnRow25TheCursorGoesToRow24AndTheFirstUseScrolls) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 25, .column = 9});
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 9);
  EXPECT_EQ(screen.ScrollCount(), 0u);
  screen.PrintText("x", PrintEnd::Adjacent);
  EXPECT_EQ(screen.ScrollCount(), 1u);
  // The scroll comes first, then the character, so 'x' stays on row 24 in the start column.
  EXPECT_EQ(screen.At(24, 9).code, 'x');
  screen.PrintText("y", PrintEnd::Adjacent);
  EXPECT_EQ(screen.ScrollCount(), 1u) << "the start scroll happens once";
}

struct FirstUseCase {
  const char* name;
  std::function<void(TextScreen&)> operation;
  // Scrolls expected after the one operation: 1 if it counts as a use of the screen, otherwise 0.
  unsigned long scrolls;
};

class StartScrollTest : public testing::TestWithParam<FirstUseCase> {};

// Starting on row 25 leaves a scroll due, and none of these operations would scroll by itself at
// column 1 of row 24. The count therefore shows the start scroll alone.
TEST_P(StartScrollTest, ScrollsOnlyForOperationsThatUseTheScreen) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 25, .column = 1});
  GetParam().operation(screen);
  EXPECT_EQ(screen.ScrollCount(), GetParam().scrolls);
}

// Even an empty print counts as a use. A width that is already set, a beep and a refused colour do
// not, so a call that fails must check its arguments before it scrolls.
INSTANTIATE_TEST_SUITE_P(
    Operations, StartScrollTest,
    testing::Values(
        FirstUseCase{"PrintText", [](TextScreen& s) { s.PrintText("", PrintEnd::Adjacent); }, 1},
        FirstUseCase{"PrintNumber", [](TextScreen& s) { s.PrintNumber(1, PrintEnd::Adjacent); }, 1},
        FirstUseCase{"PutChar", [](TextScreen& s) { s.PutChar('a'); }, 1},
        FirstUseCase{"ClearScreen", [](TextScreen& s) { s.ClearScreen(); }, 1},
        FirstUseCase{"SetColor", [](TextScreen& s) { s.SetColor(1); }, 1},
        FirstUseCase{"SetWidth", [](TextScreen& s) { s.SetWidth(40); }, 1},
        FirstUseCase{"SameWidth", [](TextScreen& s) { s.SetWidth(80); }, 0},
        FirstUseCase{"Beep", [](TextScreen& s) { s.Beep(); }, 0},
        FirstUseCase{"RefusedColor",
                     [](TextScreen& s) { EXPECT_THROW(s.SetColor(99), RunTimeError); }, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// An unsupported start width is replaced by 80, unlike SetWidth, which refuses it with an error.
TEST(StartTest, WidthOtherThan40IsTakenAs80) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 132});
  EXPECT_EQ(screen.Width(), 80);
}

struct ColorCase {
  int foreground, background;
  std::uint8_t attribute;
};

class AttributeTest : public testing::TestWithParam<ColorCase> {};

TEST_P(AttributeTest, FollowsTheTextAttributeLayout) {
  RecordingScreenOutput output;
  // Without start values the cursor is at row 1, column 1, where the character is looked for
  // below.
  TextScreen screen(output, {});
  screen.SetColor(GetParam().foreground, GetParam().background);
  EXPECT_EQ(screen.Attribute(), GetParam().attribute);
  screen.PutChar('q');
  EXPECT_EQ(screen.At(1, 1), (Cell{'q', GetParam().attribute}));
}

// The low four bits hold the foreground modulo 16 and the next three the background modulo 8. A
// foreground of 16 or more sets the top bit. So 20 on 0 is 16 + 4, giving 0x84, and background 8
// counts as 0, giving 0x03 with foreground 3.
INSTANTIATE_TEST_SUITE_P(Pairs, AttributeTest,
                         testing::Values(ColorCase{0, 7, 0x70}, ColorCase{7, 1, 0x17},
                                         ColorCase{3, 8, 0x03}, ColorCase{2, 9, 0x12},
                                         ColorCase{10, 5, 0x5A}, ColorCase{15, 4, 0x4F},
                                         ColorCase{8, 2, 0x28}, ColorCase{7, 0, 0x07},
                                         ColorCase{20, 0, 0x84}, ColorCase{31, 15, 0xFF},
                                         ColorCase{16, 8, 0x80}),
                         [](const auto& test) {
                           return "Foreground" + std::to_string(test.param.foreground) +
                                  "Background" + std::to_string(test.param.background);
                         });

// The colour alone recolours nothing; ClearScreen applies it, to row 25 as well, and moves the
// cursor home.
TEST(SetColorTest, ClearAfterColorGivesColouredScreen) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 10, .column = 10});
  screen.SetColor(2, 9);
  screen.ClearScreen();
  EXPECT_TRUE(AllAttributes(screen, 1, 25, 0x12));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.PrintText("go", PrintEnd::Adjacent);
  EXPECT_EQ(screen.At(1, 1), (Cell{'g', 0x12}));
}

TEST(SetColorTest, CellsOnScreenKeepTheirColours) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText("old", PrintEnd::Adjacent);
  const auto before = AllCells(screen);
  screen.SetColor(7, 1);
  EXPECT_EQ(AllCells(screen), before);
  screen.PrintText("new", PrintEnd::Adjacent);
  // Both items share row 1, so the border between old and new colours lies between columns 3 and
  // 4.
  EXPECT_EQ(screen.At(1, 3), (Cell{'d', 0x07}));
  EXPECT_EQ(screen.At(1, 4), (Cell{'n', 0x17}));
}

// An omitted value keeps what the last call set, not the default: foreground 14 with the new
// background 5 gives 0x5E.
TEST(SetColorTest, OmittedArgumentsKeepTheirValues) {
  RecordingScreenOutput output;
  TextScreen screen(output, {});
  screen.SetColor(14, 2, 3);
  screen.SetColor(std::nullopt, 5);
  EXPECT_EQ(screen.Foreground(), 14);
  EXPECT_EQ(screen.Background(), 5);
  EXPECT_EQ(screen.Border(), 3);
  EXPECT_EQ(screen.Attribute(), 0x5E);
  screen.SetColor(std::nullopt, std::nullopt, 9);
  EXPECT_EQ(screen.Border(), 9);
  EXPECT_EQ(screen.Attribute(), 0x5E) << "the border never reaches the cells";
}

struct BadColor {
  std::optional<int> foreground, background, border;
};

class BadColorTest : public testing::TestWithParam<BadColor> {};

// All arguments must be checked before any is stored. A refused call may not even carry out the
// start scroll that is due.
TEST_P(BadColorTest, RefusedWithIllegalFunctionCallAndNothingChanges) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 25, .column = 3});
  screen.SetCursor(25, 3);  // the start scroll is still due
  // Taken after SetCursor, so that only changes made by the refused call would show.
  const unsigned long version = screen.Version();
  const auto& c = GetParam();
  try {
    screen.SetColor(c.foreground, c.background, c.border);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, console::kIllegalFunctionCall);
  }
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.Background(), 0);
  EXPECT_EQ(screen.Border(), 0);
  EXPECT_EQ(screen.Attribute(), 0x07);
  EXPECT_EQ(screen.Version(), version);
  EXPECT_EQ(screen.ScrollCount(), 0u);
}

// Leaving out all three is refused too. Foreground goes from 0 to 31, background and border from 0
// to 15. In {1, 2, 300} the first two are valid, which shows whether they were stored before the
// border was checked.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadColorTest,
    testing::Values(BadColor{std::nullopt, std::nullopt, std::nullopt}, BadColor{32, 0, 0},
                    BadColor{-1, std::nullopt, std::nullopt}, BadColor{7, 16, std::nullopt},
                    BadColor{std::nullopt, std::nullopt, 16}, BadColor{256, 0, 0},
                    BadColor{7, 0, -1}, BadColor{1, 2, 300}));

// A real switch would blank the cells and send the cursor home, so asking for the current width
// must return before either. "keep" runs from column 30 to 33, which leaves 34.
TEST(SetWidthTest, SameWidthChangesNothing) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 6, .column = 30});
  screen.PrintText("keep", PrintEnd::Adjacent);
  const auto before = AllCells(screen);
  const unsigned long version = screen.Version();
  screen.SetWidth(80);
  EXPECT_EQ(AllCells(screen), before);
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorColumn(), 34);
  EXPECT_EQ(screen.Version(), version);
}

TEST(SetWidthTest, SwitchBlanksGreyOnBlackButRow25InCurrentColours) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 8, .column = 8});
  // Blue background with grey text, 0x17, makes the current colours differ from the 0x07 that the
  // switch uses for rows 1 to 24.
  screen.SetColor(7, 1);
  screen.ClearScreen();
  screen.PrintText("some text", PrintEnd::EndLine);
  screen.SetWidth(80);
  EXPECT_EQ(screen.Width(), 80);
  EXPECT_TRUE(AllAttributes(screen, 1, 24, 0x07));
  EXPECT_TRUE(AllAttributes(screen, 25, 25, 0x17));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // The switch leaves the colours as set although most rows turn 0x07; the next text shows it by
  // coming out in 0x17.
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.Background(), 1);
  screen.PrintText("later", PrintEnd::Adjacent);
  EXPECT_EQ(screen.At(1, 1), (Cell{'l', 0x17}));
}

TEST(SetWidthTest, RefusedWidthsChangeNothing) {
  for (int columns : {0, 20, 39, 41, 79, 81, -40, 160}) {
    RecordingScreenOutput output;
    // A new screen for each width, so that one wrong acceptance cannot affect the next value.
    TextScreen screen(output, {.width = 40, .row = 4, .column = 5});
    screen.PutChar('k');
    const auto before = AllCells(screen);
    try {
      screen.SetWidth(columns);
      // ADD_FAILURE records the error and goes on, where FAIL would leave the test and skip the
      // other widths.
      ADD_FAILURE() << columns << " accepted";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, console::kIllegalFunctionCall);
    }
    EXPECT_EQ(screen.Width(), 40);
    EXPECT_EQ(AllCells(screen), before);
    // The 'k' was stored at column 5, so an unmoved cursor is at 6.
    EXPECT_EQ(screen.CursorColumn(), 6);
  }
}

TEST(ClearScreenTest, ClearsRow25Too) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  // Puts a letter on row 25 as well, so that its clearing can be seen.
  FillRows(screen);
  screen.SetColor(15, 4);
  screen.ClearScreen();
  EXPECT_TRUE(AllAttributes(screen, 1, 25, 0x4F));
  EXPECT_EQ(screen.Width(), 40);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Rows 1 to 24 scroll as a window, while row 25 stays fixed below it.
TEST(ScrollTest, NewLineOnRow24ScrollsTheWindowAndLeavesRow25) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  FillRows(screen);
  // Colours set after the fill show where they are used: only the row that comes in at 24 gets
  // 0x30, black on background 3.
  screen.SetColor(0, 3);
  screen.SetCursor(24, 17);
  screen.NewLine();
  EXPECT_EQ(screen.ScrollCount(), 1u);
  for (int row = 1; row <= 23; ++row) {
    // Row r now shows what row r + 1 had: 'B' on row 1 up to 'X' on row 23.
    EXPECT_EQ(RowTrimmed(screen, row), std::string(1, static_cast<char>('A' + row)));
  }
  EXPECT_TRUE(AllAttributes(screen, 24, 24, 0x30));
  EXPECT_EQ(RowTrimmed(screen, 25), "Y");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Row 25 has no row below it, so a new line from there enters the window at row 24 and scrolls it
// once. Row 25 keeps its 'Y'.
TEST(ScrollTest, NewLineOnRow25GoesToRow24AndScrolls) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80});
  FillRows(screen);
  screen.SetCursor(25, 30);
  screen.NewLine();
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(RowTrimmed(screen, 1), "B");
  EXPECT_EQ(RowTrimmed(screen, 24), "");
  EXPECT_EQ(RowTrimmed(screen, 25), "Y");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Row 24 is still inside the window, so reaching it from 23 needs no scroll; only a new line on 24
// itself does.
TEST(ScrollTest, NewLineInsideTheWindowMovesDown) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 23, .column = 50});
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.ScrollCount(), 0u);
}

TEST(HandBackTest, ChangedWidthGoesBackToTheStartWidthBlank) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 80, .row = 12, .column = 4});
  screen.SetWidth(40);
  // Colours other than the start ones, so that the test can tell which are used for blanking.
  screen.SetColor(15, 4);
  screen.ClearScreen();
  screen.PrintText("bye", PrintEnd::Adjacent);
  screen.HandBack();
  EXPECT_EQ(screen.Width(), 80);
  // Unlike after SetWidth, row 25 is grey on black too: the hand back does not use the program's
  // colours.
  EXPECT_TRUE(AllAttributes(screen, 1, 25, 0x07));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// What counts is the width at the time of the hand back, not whether it was changed in between.
// Going to 80 and back to 40 ends at the start width, so the text stays and the cursor is left
// after it.
TEST(HandBackTest, SameWidthLeavesTheCells) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 1, .column = 1});
  screen.SetWidth(80);
  screen.SetWidth(40);
  screen.SetColor(2, 9);
  screen.PrintText("last words", PrintEnd::EndLine);
  const auto before = AllCells(screen);
  screen.HandBack();
  EXPECT_EQ(AllCells(screen), before);
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(SetCursorTest, PlacesTheCursorWithinRange) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  // Column 41 is one past the width and allowed, being the place of a pending wrap.
  screen.SetCursor(25, 41);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 41);
  // Values out of range are moved to the nearest limit instead of refused: 30 becomes row 25, 90
  // becomes column 41, and 0 becomes 1 for both.
  screen.SetCursor(30, 90);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 41);
  screen.SetCursor(0, 0);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(VersionTest, ChangesWithCellsCursorWidthAndShape) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  // Compares for inequality only, since a single operation may raise the version by more than one.
  auto changes = [&](const std::function<void()>& operation) {
    const unsigned long before = screen.Version();
    operation();
    return screen.Version() != before;
  };
  // The order matters, because all the operations work on one screen and each starts from what the
  // last one left.
  EXPECT_TRUE(changes([&] { screen.PutChar('a'); }));
  EXPECT_TRUE(changes([&] { screen.PrintText("abc", PrintEnd::Adjacent); }));
  EXPECT_TRUE(changes([&] { screen.PutChar(29); }));
  EXPECT_TRUE(changes([&] { screen.SetCursor(3, 3); }));
  EXPECT_TRUE(changes([&] { screen.SetCursorShape(console::CursorShape::Underline); }));
  EXPECT_TRUE(changes([&] { screen.SetWidth(80); }));
  // The switch to 80 has just left a blank screen with the cursor home, so a clear counts as a
  // change even when it alters no cell.
  EXPECT_TRUE(changes([&] { screen.ClearScreen(); }));
  EXPECT_TRUE(changes([&] { screen.EchoChar('e'); }));
  EXPECT_FALSE(changes([&] { screen.Beep(); }));
  // The same shape was set above, so this call has nothing to change. It depends on that earlier
  // line.
  EXPECT_FALSE(changes([&] { screen.SetCursorShape(console::CursorShape::Underline); }));
  EXPECT_FALSE(changes([&] { screen.PrintText("", PrintEnd::Adjacent); }));
}

// Rows, as a set, for RowsChangedSince: bit r - 1 for row r.
std::uint32_t RowsFrom(int first, int last) {
  std::uint32_t rows = 0;
  // RowsFrom(5, 6) sets bits 4 and 5, which is 0x30, and row 25 is bit 24, so all rows fit in 32
  // bits. If first is greater than last, the set is empty.
  for (int row = first; row <= last; ++row) rows |= 1u << (row - 1);
  return rows;
}

// The version also moves for the cursor and its shape, but the row set is about cells only, so
// those cases expect 0.
TEST(VersionTest, NamesTheRowsWhoseCellsChanged) {
  struct Case {
    const char* name;
    std::function<void(TextScreen&)> operation;
    std::uint32_t rows;
  };
  // The wrapping print starts at column 1 of row 5 at width 80: 80 characters fill row 5 and 20 go
  // to row 6.
  const Case cases[] = {
      {"a print on row 5", [](TextScreen& s) { s.PrintText("abc", PrintEnd::Adjacent); },
       RowsFrom(5, 5)},
      {"an echoed character", [](TextScreen& s) { s.EchoChar('e'); }, RowsFrom(5, 5)},
      {"a print that wraps",
       [](TextScreen& s) { s.PrintText(std::string(100, 'w'), PrintEnd::Adjacent); },
       RowsFrom(5, 6)},
      {"the cursor alone", [](TextScreen& s) { s.SetCursor(9, 9); }, 0},
      {"the cursor's shape",
       [](TextScreen& s) { s.SetCursorShape(console::CursorShape::HalfBlock); }, 0},
      {"a colour", [](TextScreen& s) { s.SetColor(4, 1); }, 0},
      {"a scroll of the window",
       [](TextScreen& s) {
         // A carriage return on row 24 scrolls the window, which changes every row of it but not
         // row 25.
         s.SetCursor(24, 1);
         s.PutChar(13);
       },
       RowsFrom(1, 24)},
      {"a clear", [](TextScreen& s) { s.ClearScreen(); }, RowsFrom(1, 25)},
      {"a width change", [](TextScreen& s) { s.SetWidth(40); }, RowsFrom(1, 25)},
      {"row 25",
       [](TextScreen& s) {
         s.SetCursor(25, 1);
         s.PrintText("x", PrintEnd::Adjacent);
       },
       RowsFrom(25, 25)},
  };
  for (const Case& c : cases) {
    RecordingScreenOutput output;
    // A new screen for each case, so that rows changed by one case do not show up in the next.
    TextScreen screen(output, {.row = 5});
    const unsigned long before = screen.Version();
    c.operation(screen);
    EXPECT_EQ(screen.RowsChangedSince(before), c.rows) << c.name;
    // Asked from the current version, nothing has changed since, so the set is empty. This is what
    // a reader gets when it is up to date.
    EXPECT_EQ(screen.RowsChangedSince(screen.Version()), 0u) << c.name;
  }
  // Changes add up from the version given on.
  RecordingScreenOutput output;
  TextScreen screen(output, {.row = 2});
  screen.PrintText("a", PrintEnd::Adjacent);
  // Marks the point after row 2 was written; that row must be missing from the first set below and
  // present in the second.
  const unsigned long after_first = screen.Version();
  screen.SetCursor(7, 1);
  screen.PrintText("b", PrintEnd::Adjacent);
  screen.SetCursor(9, 1);
  screen.PrintText("c", PrintEnd::Adjacent);
  EXPECT_EQ(screen.RowsChangedSince(after_first), RowsFrom(7, 7) | RowsFrom(9, 9));
  // Version 0 lies before all changes, so it gives every row written so far. Asking from
  // after_first did not use up or reset anything.
  EXPECT_EQ(screen.RowsChangedSince(0), RowsFrom(2, 2) | RowsFrom(7, 7) | RowsFrom(9, 9));
}

}  // namespace
