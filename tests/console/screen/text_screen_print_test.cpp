// Printed items on the screen: the fit rule, the deferred wrap, print zones, empty items and
// numbers.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "screen/text_screen.hpp"
#include "support/recording_screen_output.hpp"

namespace {

using console::PrintEnd;
using console::TextScreen;
using support::RecordingScreenOutput;
using support::RowText;
using support::RowTrimmed;

// 'a' to 'z' over and over, so that each character's place can be told apart.
std::string Letters(int length) {
  // A length of 0 gives an empty string.
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

struct FitCase {
  const char* name;
  int width;
  int column;  // cursor column before the item, on row 5
  int length;
  PrintEnd end;
  int first_row, first_column;  // where the first character lands
  // A cursor column of width + 1 means the wrap is pending: the row is full, but the cursor has
  // not gone down yet.
  int cursor_row, cursor_column;
};

class FitRuleTest : public testing::TestWithParam<FitCase> {};

// An item that would pass the margin moves to the next row first, unless it already starts at
// column 1. No case reaches row 24, so a scroll would be an error.
TEST_P(FitRuleTest, ItemLandsWhereTheRulesSay) {
  const FitCase& c = GetParam();
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = c.width, .row = 5, .column = c.column});
  const std::string text = Letters(c.length);
  screen.PrintText(text, c.end);

  // The characters follow each other from the first one, wrapping at the margin.
  for (int i = 0; i < c.length; ++i) {
    // Counts places from column 1 of the first row. In LongItemAt40WrapsCharacterWise the last
    // character has i = 54, so offset 54 gives row 6 + 1 = 7 and column 14 + 1 = 15.
    const int offset = c.first_column - 1 + i;
    const int row = c.first_row + offset / c.width;
    const int column = offset % c.width + 1;
    ASSERT_EQ(screen.At(row, column).code, static_cast<std::uint8_t>(text[i])) << "char " << i;
  }
  // An item that moves must do so before its first character is stored, so nothing of it may
  // remain on row 5.
  if (c.first_row > 5) {
    EXPECT_EQ(RowTrimmed(screen, 5), "") << "the row left behind";
  }
  EXPECT_EQ(screen.CursorRow(), c.cursor_row);
  EXPECT_EQ(screen.CursorColumn(), c.cursor_column);
  EXPECT_EQ(screen.ScrollCount(), 0u);
}

// A full row followed by EndLine goes down once, not twice, because the pending wrap and the line
// end merge. From column 2, 80 characters would end at 81, so they move to row 6, fill it and end
// on row 7. At width 40, 80 characters fill rows 5 and 6 and also end on row 7.
INSTANTIATE_TEST_SUITE_P(
    Items, FitRuleTest,
    testing::Values(
        FitCase{"FullRowAt80EndsOnce", 80, 1, 80, PrintEnd::EndLine, 5, 1, 6, 1},
        FitCase{"FullRowFromColumn2MovesDown", 80, 2, 80, PrintEnd::EndLine, 6, 1, 7, 1},
        FitCase{"LongItemAt40WrapsCharacterWise", 40, 24, 55, PrintEnd::EndLine, 6, 1, 8, 1},
        FitCase{"ExactFitStaysAndLeavesWrapPending", 40, 31, 10, PrintEnd::Adjacent, 5, 31, 5, 41},
        FitCase{"OneMoreMovesToNextRow", 40, 31, 11, PrintEnd::Adjacent, 6, 1, 6, 12},
        FitCase{"ExactFitAt80", 80, 71, 10, PrintEnd::EndLine, 5, 71, 6, 1},
        FitCase{"LongItemAtColumn1IsNotMoved", 40, 1, 41, PrintEnd::Adjacent, 5, 1, 6, 2},
        FitCase{"AnyItemLeavesThePendingPosition", 40, 41, 1, PrintEnd::Adjacent, 6, 1, 6, 2},
        FitCase{"TwoFullRowsAt40EndOnce", 40, 1, 80, PrintEnd::EndLine, 5, 1, 7, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PrintTextTest, StoresCharactersInCurrentAttribute) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.SetColor(14, 1);
  screen.PrintText("Hi", PrintEnd::Adjacent);
  // Background 1 and foreground 14 give 1 * 16 + 14 = 0x1E. The cell after the text keeps its
  // start attribute.
  EXPECT_EQ(screen.At(1, 1), (console::Cell{'H', 0x1E}));
  EXPECT_EQ(screen.At(1, 2), (console::Cell{'i', 0x1E}));
  EXPECT_EQ(screen.At(1, 3), (console::Cell{' ', 0x07}));
}

// Filling row 24 must not scroll by itself; the scroll waits for the next character. If it came
// early, a full last row could not stay in place.
TEST(PrintTextTest, CharacterAtPendingPositionOnRow24ScrollsFirst) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 1});
  screen.PrintText("top", PrintEnd::Adjacent);
  screen.SetCursor(24, 1);
  screen.PrintText(Letters(40), PrintEnd::Adjacent);
  // The rest only means something if the wrap is still pending here, so the test stops otherwise.
  ASSERT_EQ(screen.CursorColumn(), 41);
  screen.PutChar('Z');
  EXPECT_EQ(screen.ScrollCount(), 1u);
  EXPECT_EQ(RowTrimmed(screen, 1), "") << "row 1 scrolled away";
  // The scroll comes before 'Z' is stored: the full row moves up to 23 and 'Z' takes column 1 of
  // the new row 24.
  EXPECT_EQ(RowText(screen, 23), Letters(40));
  EXPECT_EQ(RowTrimmed(screen, 24), "Z");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

struct EmptyItemCase {
  const char* name;
  int width;
  int column;
  PrintEnd end;
  int cursor_row, cursor_column;
  int blanks;  // blanks written in the current colours from the start column
};

class EmptyItemTest : public testing::TestWithParam<EmptyItemCase> {};

// An empty item skips the fit rule, so a pending wrap stays pending unless the end itself moves
// the cursor.
TEST_P(EmptyItemTest, OnlyTheEndActs) {
  const EmptyItemCase& c = GetParam();
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = c.width, .row = 3, .column = c.column});
  // Written blanks look like untouched cells by their code, so the colours tell them apart: 0x4F
  // for written, 0x07 for untouched.
  screen.SetColor(15, 4);
  screen.PrintText("", c.end);
  EXPECT_EQ(screen.CursorRow(), c.cursor_row);
  EXPECT_EQ(screen.CursorColumn(), c.cursor_column);
  for (int column = 1; column <= c.width; ++column) {
    // With column 14 and one blank only column 14 qualifies. With no blanks the range is empty and
    // the whole row must still be 0x07.
    const bool blank = column >= c.column && column < c.column + c.blanks;
    EXPECT_EQ(screen.At(3, column).attribute, blank ? 0x4F : 0x07) << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, EmptyItemTest,
    testing::Values(
        EmptyItemCase{"EndLineAtPendingIsOneNewLine", 40, 41, PrintEnd::EndLine, 4, 1, 0},
        EmptyItemCase{"AdjacentAtPendingStays", 40, 41, PrintEnd::Adjacent, 3, 41, 0},
        EmptyItemCase{"NextZoneAtColumn1WritesFullZone", 40, 1, PrintEnd::NextZone, 3, 15, 14},
        EmptyItemCase{"NextZoneFromColumn14WritesOneBlank", 40, 14, PrintEnd::NextZone, 3, 15, 1}),
    [](const auto& test) { return std::string(test.param.name); });

struct ZoneCase {
  int width;
  int column;
  int cursor_row, cursor_column;  // starting on row 3
};

class NextZoneTest : public testing::TestWithParam<ZoneCase> {};

// The item is empty, so the cursor movement comes from the zone step alone.
TEST_P(NextZoneTest, EntersOnlyAZoneThatFits) {
  const ZoneCase& c = GetParam();
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = c.width, .row = 3, .column = c.column});
  screen.PrintText("", PrintEnd::NextZone);
  EXPECT_EQ(screen.CursorRow(), c.cursor_row);
  EXPECT_EQ(screen.CursorColumn(), c.cursor_column);
}

// Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71. One is entered only if all of
// it fits: at 40 the zone at 29 would end at 42, and at 80 the zone at 71 would end at 84, so both
// lead to the next row. From a zone's first column the step goes to the following zone.
INSTANTIATE_TEST_SUITE_P(Borders, NextZoneTest,
                         testing::Values(ZoneCase{40, 2, 3, 15}, ZoneCase{40, 14, 3, 15},
                                         ZoneCase{40, 15, 4, 1}, ZoneCase{40, 28, 4, 1},
                                         ZoneCase{40, 29, 4, 1}, ZoneCase{40, 41, 4, 1},
                                         ZoneCase{80, 2, 3, 15}, ZoneCase{80, 15, 3, 29},
                                         ZoneCase{80, 29, 3, 43}, ZoneCase{80, 43, 3, 57},
                                         ZoneCase{80, 56, 3, 57}, ZoneCase{80, 57, 4, 1},
                                         ZoneCase{80, 71, 4, 1}, ZoneCase{80, 81, 4, 1}),
                         [](const auto& test) {
                           // Test names must be unique and may not hold signs or blanks, so the
                           // case is spelled as for example Width40Column2.
                           return "Width" + std::to_string(test.param.width) + "Column" +
                                  std::to_string(test.param.column);
                         });

TEST(NextZoneTest, ItemsInZonesAt40) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.PrintText("one", PrintEnd::NextZone);
  screen.PrintText("two", PrintEnd::NextZone);
  screen.PrintText("three", PrintEnd::EndLine);
  // "one" leaves column 4, and 11 blanks lead to 15. After "two" the zone at 29 does not fit, so
  // "three" starts row 2.
  EXPECT_EQ(RowTrimmed(screen, 1), "one           two");
  EXPECT_EQ(RowTrimmed(screen, 2), "three");
  EXPECT_EQ(screen.CursorRow(), 3);
}

// Zero and positive numbers have a blank where the minus would be. The last two values are the
// limits of a signed 16-bit number.
TEST(FormatNumberTest, SignPositionDigitsAndTrailingBlank) {
  EXPECT_EQ(console::FormatNumber(0), " 0 ");
  EXPECT_EQ(console::FormatNumber(12), " 12 ");
  EXPECT_EQ(console::FormatNumber(-5), "-5 ");
  EXPECT_EQ(console::FormatNumber(-7), "-7 ");
  EXPECT_EQ(console::FormatNumber(500), " 500 ");
  EXPECT_EQ(console::FormatNumber(32767), " 32767 ");
  EXPECT_EQ(console::FormatNumber(-32768), "-32768 ");
}

TEST(PrintNumberTest, WholeNumberMovesWhenItDoesNotFit) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 2, .column = 37});  // 4 columns left
  // " 500 " is five characters with its sign position and trailing blank, one more than the row
  // has left. The blanks count for the fit rule, and the number is not split.
  screen.PrintNumber(500, PrintEnd::Adjacent);
  EXPECT_EQ(RowTrimmed(screen, 2), "");
  // The sixth character is the untouched cell after the number, where the cursor now stands.
  EXPECT_EQ(RowText(screen, 3).substr(0, 6), " 500  ");
  EXPECT_EQ(screen.CursorColumn(), 6);
}

TEST(PrintNumberTest, NumberThatFitsExactlyStays) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 2, .column = 36});  // 5 columns left
  screen.PrintNumber(500, PrintEnd::EndLine);
  // substr counts from 0, so 35 is column 36. The number fills 36 to 40 and the line end takes up
  // the pending wrap, which leaves row 3 and not 4.
  EXPECT_EQ(RowText(screen, 2).substr(35), " 500 ");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Runs of plain characters are stored in one step; the result must equal writing the same
// bytes one by one, controls and wraps and scrolls included.
TEST(PrintTextTest, SameResultAsCharacterByCharacter) {
  // The first 11 characters, indexes 0 to 10, are letters and the blank. Controls and other
  // special codes start at 11, and the picks below depend on that border.
  const std::string alphabet = std::string("abcdefghij \x01\x08\x7f\xdb") + '\t' + '\r' + '\n' +
                               '\x0b' + '\x1c' + '\x1d' + '\x1e' + '\x1f' + '\x07';
  // The fixed seed repeats the same texts on each run, so a failing round can be reproduced.
  std::mt19937 random(20240611);
  for (int width : {40, 80}) {
    for (int round = 0; round < 200; ++round) {
      std::string text;
      const int length = std::uniform_int_distribution<int>(0, 300)(random);
      for (int i = 0; i < length; ++i) {
        // Plain letters mostly, so that long runs occur.
        const bool plain = std::uniform_int_distribution<int>(0, 9)(random) < 8;
        // Eight picks in ten are plain, from 0 to 10; the others come from 11 to the end.
        const auto pick = std::uniform_int_distribution<std::size_t>(
            plain ? 0 : 11, plain ? 10 : alphabet.size() - 1)(random);
        text += alphabet[pick];
      }
      RecordingScreenOutput whole_output, single_output;
      // Row 20 is close to the bottom of the window, so line ends and wraps soon cause scrolls.
      // Column 1 is required: from elsewhere the fit rule could move the whole item, which PutChar
      // does not do.
      TextScreen whole(whole_output, {.width = width, .row = 20, .column = 1});
      TextScreen single(single_output, {.width = width, .row = 20, .column = 1});
      whole.PrintText(text, PrintEnd::Adjacent);
      for (char c : text) single.PutChar(static_cast<std::uint8_t>(c));

      ASSERT_EQ(whole.CursorRow(), single.CursorRow()) << "round " << round;
      ASSERT_EQ(whole.CursorColumn(), single.CursorColumn()) << "round " << round;
      ASSERT_EQ(whole.ScrollCount(), single.ScrollCount()) << "round " << round;
      ASSERT_EQ(whole_output.bells, single_output.bells);
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        // Compares the characters only; neither screen changes its colours here.
        ASSERT_EQ(RowText(whole, row), RowText(single, row)) << "round " << round << " row " << row;
      }
    }
  }
}

}  // namespace
