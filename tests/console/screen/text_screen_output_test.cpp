// What leaves the screen: the bell, redirected standard output and printer echo.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Cursor and output column are kept apart: the cursor starts at row 5, column 7, while
// OutputColumn() counts the written bytes from column 1. The odd cursor place lets a test notice
// if redirected printing moves it.
constexpr TextScreen::Start kRedirected40{.width = 40, .row = 5, .column = 7, .redirected = true};

// Echo is on to show that Beep() skips the printer. A code 7 passed to PutChar does reach it, as
// ObeyedControlsAndBellGoToThePrinter checks.
TEST(BeepTest, RingsOnTheConsoleWithoutTouchingTheScreen) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 3, .column = 4});
  screen.SetPrinterEcho(true);
  screen.Beep();
  EXPECT_EQ(output.bells, 1);
  EXPECT_EQ(output.redirected, "");
  EXPECT_EQ(output.printer, "");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 4);
}

// Both ways of ringing write byte 7 here instead of calling the console bell. Each byte counts as
// one column, so the output column goes from 1 to 3.
TEST(BeepTest, WritesTheBellByteWhenRedirected) {
  RecordingScreenOutput output;
  TextScreen screen(output, kRedirected40);
  screen.Beep();
  screen.PutChar(7);
  EXPECT_EQ(output.bells, 0);
  EXPECT_EQ(output.redirected, "\x07\x07");
  EXPECT_EQ(screen.OutputColumn(), 3);
}

struct RedirectedCase {
  const char* name;
  std::function<void(TextScreen&)> script;
  std::string bytes;
  // Column the next byte would take, counted from 1. It is 1 after a line end and may exceed the
  // width, since redirected lines are not wrapped.
  int output_column;
};

class RedirectedTest : public testing::TestWithParam<RedirectedCase> {};

// Each script starts at output column 1 and must end with the cursor at row 5, column 7. A script
// that moves the cursor has to put it back itself.
TEST_P(RedirectedTest, WritesPlainBytesAndLeavesTheCells) {
  RecordingScreenOutput output;
  TextScreen screen(output, kRedirected40);
  GetParam().script(screen);
  EXPECT_EQ(output.redirected, GetParam().bytes);
  EXPECT_EQ(screen.OutputColumn(), GetParam().output_column);
  for (int row = 1; row <= TextScreen::kRows; ++row) EXPECT_EQ(RowTrimmed(screen, row), "");
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 7);
  EXPECT_EQ(output.bells, 0);
}

// The tab cases count to the next of columns 1, 9, 17 and so on, though one byte is written. "ab"
// ends at column 3, the tab leads to 9 and "c" leaves 10. From column 9 a tab goes a full step to
// 17.
INSTANTIATE_TEST_SUITE_P(
    Output, RedirectedTest,
    testing::Values(
        RedirectedCase{"EndLineIsCarriageReturnLineFeed",
                       [](TextScreen& s) { s.PrintText("Hello", PrintEnd::EndLine); }, "Hello\r\n",
                       1},
        RedirectedCase{"LineFeedInTextToo",
                       [](TextScreen& s) { s.PrintText("a\nb\rc", PrintEnd::Adjacent); },
                       "a\r\nb\r\nc", 2},
        RedirectedCase{"FitRuleUsesTheOutputColumn",
                       [](TextScreen& s) {
                         // The first item leaves column 31. Eleven more would end at 41, past the
                         // width of 40, so a line end is written first and the second item starts
                         // at column 1, leaving 12.
                         s.PrintText(std::string(30, 'x'), PrintEnd::Adjacent);
                         s.PrintText(std::string(11, 'y'), PrintEnd::Adjacent);
                       },
                       std::string(30, 'x') + "\r\n" + std::string(11, 'y'), 12},
        RedirectedCase{"ExactFitStaysOnTheLine",
                       [](TextScreen& s) {
                         // Ten more from column 31 end exactly at 40, so no line end is written.
                         // Column 41 is then the place after the margin.
                         s.PrintText(std::string(30, 'x'), PrintEnd::Adjacent);
                         s.PrintText(std::string(10, 'y'), PrintEnd::Adjacent);
                       },
                       std::string(30, 'x') + std::string(10, 'y'), 41},
        RedirectedCase{"NoWrapAtTheMargin",
                       [](TextScreen& s) {
                         // An item that starts at column 1 is not moved even when it is too long,
                         // which leaves column 51. PutChar has no fit rule, so '!' follows
                         // directly. "z" is an item again and at column 52 cannot fit, so it gets
                         // a new line.
                         s.PrintText(std::string(50, 'x'), PrintEnd::Adjacent);
                         s.PutChar('!');
                         s.PrintText("z", PrintEnd::Adjacent);
                       },
                       std::string(50, 'x') + "!\r\nz", 2},
        RedirectedCase{"EmptyItemNeverBreaksTheLine",
                       [](TextScreen& s) {
                         // Column 46 is already past the margin, but an item without characters
                         // has nothing to fit and must not cause a line end.
                         s.PrintText(std::string(45, 'x'), PrintEnd::Adjacent);
                         s.PrintText("", PrintEnd::Adjacent);
                       },
                       std::string(45, 'x'), 46},
        RedirectedCase{"ZonesAt40",
                       [](TextScreen& s) {
                         // "A" leaves column 2, so 13 blanks lead to the zone at 15. After "B" the
                         // next zone would cover 29 to 42, which does not fit in 40, so a line end
                         // is written in its place.
                         s.PrintText("A", PrintEnd::NextZone);
                         s.PrintText("B", PrintEnd::NextZone);
                         s.PrintText("C", PrintEnd::Adjacent);
                       },
                       "A" + std::string(13, ' ') + "B\r\nC", 2},
        RedirectedCase{"NumbersWithSignAndBlank",
                       [](TextScreen& s) {
                         // The blank after -3 and the sign position of 42 are both written, hence
                         // two blanks between the numbers.
                         s.PrintNumber(-3, PrintEnd::Adjacent);
                         s.PrintNumber(42, PrintEnd::EndLine);
                       },
                       "-3  42 \r\n", 1},
        RedirectedCase{"TabAdvancesToTheNextTabColumn",
                       [](TextScreen& s) { s.PrintText("ab\tc", PrintEnd::Adjacent); }, "ab\tc",
                       10},
        RedirectedCase{"TabFromATabColumn",
                       [](TextScreen& s) { s.PrintText("12345678\t", PrintEnd::Adjacent); },
                       "12345678\t", 17},
        RedirectedCase{"VerticalTabAndFormFeedUnchanged",
                       [](TextScreen& s) {
                         // The literal is split because a hex escape takes in every hex digit
                         // after it: "\x0bc" would be read as one escape. The form feed sets the
                         // output column back to 1, so "de" leaves 3.
                         s.PrintText(
                             "ab\x0b"
                             "c\x0c"
                             "de",
                             PrintEnd::Adjacent);
                       },
                       "ab\x0b"
                       "c\x0c"
                       "de",
                       3},
        RedirectedCase{"OtherControlsUnchangedAndCounted",
                       [](TextScreen& s) { s.PrintText("\x1c\x1d\x08\x07", PrintEnd::Adjacent); },
                       "\x1c\x1d\x08\x07", 5},
        RedirectedCase{"ClearScreenWritesNothing",
                       [](TextScreen& s) {
                         // ClearScreen moves the cursor home even when redirected. SetCursor puts
                         // it back where the shared test body expects it, and neither call changes
                         // the output column.
                         s.PrintText("q", PrintEnd::Adjacent);
                         s.ClearScreen();
                         s.SetCursor(5, 7);
                       },
                       "q", 2},
        RedirectedCase{"NoPrinterEcho",
                       [](TextScreen& s) {
                         s.SetPrinterEcho(true);
                         s.PrintText("p", PrintEnd::EndLine);
                       },
                       "p\r\n", 1}),
    [](const auto& test) { return std::string(test.param.name); });

// A plain TEST may share this name because the parameterized cases are registered under the prefix
// Output/.
TEST(RedirectedTest, ColoursWidthAndClearStillActOnTheCells) {
  RecordingScreenOutput output;
  TextScreen screen(output, kRedirected40);
  // Background 9 counts as 9 - 8 = 1, so the attribute is 1 * 16 + 2 = 0x12.
  screen.SetColor(2, 9);
  screen.ClearScreen();
  EXPECT_EQ(screen.At(25, 40), (Cell{' ', 0x12}));
  screen.SetWidth(80);
  EXPECT_EQ(screen.Width(), 80);
  // The width change blanks rows 1 to 24 in 0x07 and row 25 in the current colours, the same as on
  // the console.
  EXPECT_EQ(screen.At(1, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x12}));
  EXPECT_EQ(output.redirected, "");
}

// The two calls are opposites when redirected: NewLine writes the line end and leaves the cursor,
// EchoNewLine moves the cursor and writes nothing.
TEST(RedirectedTest, NewLineWritesTheLineEndAndEchoNewLineMovesTheCursor) {
  RecordingScreenOutput output;
  TextScreen screen(output, kRedirected40);
  screen.PrintText("ab", PrintEnd::Adjacent);
  screen.NewLine();
  EXPECT_EQ(output.redirected, "ab\r\n");
  EXPECT_EQ(screen.CursorRow(), 5);
  screen.EchoNewLine();
  EXPECT_EQ(output.redirected, "ab\r\n");
  EXPECT_EQ(screen.CursorRow(), 6);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(PrinterEchoTest, EveryCodeAfterTheScreenWithCarriageReturnAsPair) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.SetPrinterEcho(true);
  screen.PrintText("Hi\t!", PrintEnd::EndLine);
  screen.PrintText("z\n", PrintEnd::NextZone);
  // The tab is sent as its own code, not as the blanks it spans on the screen. The end of the
  // first item becomes 13 and 10, while the line feed inside the second goes out alone. The 14
  // blanks are the zone step from column 1 of row 3.
  EXPECT_EQ(output.printer, "Hi\t!\r\nz\n" + std::string(14, ' '));
  EXPECT_EQ(RowTrimmed(screen, 1), "Hi      !");
  EXPECT_EQ(RowTrimmed(screen, 2), "z");
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 15);
}

TEST(PrinterEchoTest, ObeyedControlsAndBellGoToThePrinter) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40, .row = 4, .column = 4});
  screen.SetPrinterEcho(true);
  // The printer gets these codes unchanged even though the screen obeys them instead of showing a
  // character. Code 7 does both: it rings the bell once and is sent.
  for (int code : {7, 11, 12, 28, 29, 30, 31}) screen.PutChar(static_cast<std::uint8_t>(code));
  EXPECT_EQ(output.printer, "\x07\x0b\x0c\x1c\x1d\x1e\x1f");
  EXPECT_EQ(output.bells, 1);
}

TEST(PrinterEchoTest, LineBreaksOfTheScreenItselfAreNotSent) {
  // Only codes passed to the writer are echoed: the fit rule's and the wrap's row changes
  // are the screen's own.
  RecordingScreenOutput output;
  // Six columns are left, 35 to 40, so the ten letters move to row 2 without a line end being sent
  // to the printer.
  TextScreen screen(output, {.width = 40, .row = 1, .column = 35});
  screen.SetPrinterEcho(true);
  screen.PrintText("abcdefghij", PrintEnd::Adjacent);
  EXPECT_EQ(output.printer, "abcdefghij");
  EXPECT_EQ(screen.CursorRow(), 2);
}

TEST(PrinterEchoTest, SwitchedOffSendsNothing) {
  RecordingScreenOutput output;
  TextScreen screen(output, {.width = 40});
  screen.SetPrinterEcho(true);
  screen.PutChar('a');
  screen.SetPrinterEcho(false);
  screen.PrintText("bc", PrintEnd::EndLine);
  EXPECT_EQ(output.printer, "a");
  EXPECT_EQ(RowTrimmed(screen, 1), "abc");
}

TEST(PrinterEchoTest, FailingPrinterLeavesTheScreenUpdated) {
  RecordingScreenOutput output;
  // Makes the recording output fail with this error as soon as something is sent to the printer.
  output.printer_failure = console::kOutOfPaper;
  TextScreen screen(output, {.width = 40, .row = 2, .column = 1});
  screen.SetPrinterEcho(true);
  const unsigned long version = screen.Version();
  try {
    screen.PrintText("xyz", PrintEnd::EndLine);
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, console::kOutOfPaper);
  }
  // Each character is stored and the cursor moved before its code is sent. The error from 'x'
  // therefore ends the item before 'y', and the line end is not carried out either.
  EXPECT_EQ(RowTrimmed(screen, 2), "x") << "the first character is on the screen, no more";
  EXPECT_EQ(screen.CursorColumn(), 2);
  // The version must move despite the error, or whoever watches it would miss the stored 'x'.
  EXPECT_NE(screen.Version(), version);
}

TEST(PrinterEchoTest, EchoCharReachesThePrinterOnTheConsoleOnly) {
  RecordingScreenOutput console_output, redirected_output;
  TextScreen on_console(console_output, {.width = 40});
  TextScreen redirected(redirected_output, kRedirected40);
  for (TextScreen* screen : {&on_console, &redirected}) {
    screen->SetPrinterEcho(true);
    screen->EchoChar('e');
    screen->EchoChar(8);
  }
  EXPECT_EQ(console_output.printer, "e\x08");
  EXPECT_EQ(redirected_output.printer, "");
  // Echoed characters go to the cells at the cursor even when redirected. The code 8 that follows
  // leaves the 'e' in place.
  EXPECT_EQ(redirected.At(5, 7).code, 'e');
}

}  // namespace
