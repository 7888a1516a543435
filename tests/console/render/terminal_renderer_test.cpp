#include "render/terminal_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.hpp"

namespace console {
namespace {

const TerminalCapabilities kAnsi{.truecolor = false, .utf8 = true};
const TerminalCapabilities kTruecolor{.truecolor = true, .utf8 = true};
const TerminalCapabilities kAsciiOnly{.truecolor = false, .utf8 = false};
// Erasures that leave the terminal's default background, not the pen's.
const TerminalCapabilities kNoBce{.truecolor = false, .utf8 = true, .back_colour_erase = false};

void Write(Frame& frame, int row, int column, std::string_view text,
           std::uint8_t attribute = 0x07) {
  for (char c : text) frame.At(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
}

// Bytes that are neither part of an escape sequence nor CR/LF nor text: control bytes that
// would reach the terminal as commands.
std::string StrayControlBytes(std::string_view out) {
  std::string stray;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1B && i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7E)) ++i;
      continue;
    }
    if (byte == '\r' || byte == '\n') continue;
    if (byte < 0x20 || byte == 0x7F) stray += static_cast<char>(byte);
  }
  return stray;
}

TEST(TerminalRenderer, SameFrameGivesNoBytes) {
  Frame frame;
  Write(frame, 3, 1, "Hello");
  frame.cursor_shape = CursorShape::Underline;
  EXPECT_EQ(RenderFrame(&frame, frame, kAnsi), "");
}

TEST(TerminalRenderer, OneRunIsOneMoveAndOneColourCode) {
  Frame before;
  Frame after = before;
  Write(after, 3, 5, "Hello");
  EXPECT_EQ(RenderFrame(&before, after, kAnsi), "\x1b[3;5H\x1b[0;37;40mHello");
}

// The rows the caller says changed are the only ones compared: a frame's other rows are taken
// to be as shown, whatever their cells.
TEST(TerminalRenderer, ComparesOnlyTheRowsSaidToHaveChanged) {
  Frame before;
  Frame after = before;
  Write(after, 3, 5, "old");
  Write(after, 7, 2, "new");
  const FrameRows row_7 = FrameRows{1} << 6;
  const FrameRows row_3 = FrameRows{1} << 2;
  EXPECT_EQ(RenderFrame(&before, after, kAnsi, std::nullopt, nullptr, row_7),
            "\x1b[7;2H\x1b[0;37;40mnew");
  EXPECT_EQ(RenderFrame(&before, after, kAnsi, std::nullopt, nullptr, row_3 | row_7),
            RenderFrame(&before, after, kAnsi));
  EXPECT_EQ(RenderFrame(&before, after, kAnsi, std::nullopt, nullptr, 0), "");
}

TEST(TerminalRenderer, ColourCodesOnlyWhereTheAttributeChanges) {
  Frame before;
  Frame after = before;
  Write(after, 1, 1, "ab", 0x07);
  Write(after, 1, 3, "cd", 0x04);  // red foreground
  Write(after, 1, 5, "e", 0x14);   // blue background
  Write(after, 1, 6, "f", 0x94);   // and blinking
  Write(after, 1, 7, "g", 0x1E);   // yellow, not blinking
  Write(after, 1, 8, "h", 0x08);   // dark grey on black
  EXPECT_EQ(RenderFrame(&before, after, kAnsi),
            "\x1b[H\x1b[0;37;40mab\x1b[31mcd\x1b[44me\x1b[5mf\x1b[93;25mg\x1b[90;40mh");
}

TEST(TerminalRenderer, PcColoursMapToAnsiIndexes) {
  // PC colour number to the SGR code that shows it.
  const int foreground_codes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background_codes[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int colour = 0; colour < 16; ++colour) {
    Frame before;
    Frame after = before;
    const auto attribute = static_cast<std::uint8_t>(colour | ((colour & 7) << 4));
    Write(after, 1, 1, "x", attribute);
    EXPECT_EQ(RenderFrame(&before, after, kAnsi),
              "\x1b[H\x1b[0;" + std::to_string(foreground_codes[colour]) + ";" +
                  std::to_string(background_codes[colour & 7]) + "mx")
        << "colour " << colour;
  }
}

TEST(TerminalRenderer, TruecolorUsesTheExactPalette) {
  Frame before;
  Frame after = before;
  Write(after, 1, 1, "x", 0x86);  // blinking brown on black
  Write(after, 1, 2, "y", 0x7E);  // yellow on light grey
  EXPECT_EQ(RenderFrame(&before, after, kTruecolor),
            "\x1b[H\x1b[0;38;2;170;85;0;48;2;0;0;0;5mx"
            "\x1b[38;2;255;255;85;48;2;170;170;170;25my");
}

TEST(TerminalRenderer, RunBreaksMoveTheCursorTheShortestWay) {
  Frame before;
  Frame after = before;
  Write(after, 2, 1, "ab");
  Write(after, 2, 30, "cd");  // far along the row: a step right
  Write(after, 3, 1, "ef");   // start of the next row: CR LF
  Write(after, 3, 70, "g");   // same row, far: a step right
  Write(after, 5, 10, "h");   // two rows down: an absolute position
  EXPECT_EQ(RenderFrame(&before, after, kAnsi),
            "\x1b[2H\x1b[0;37;40mab\x1b[27Ccd\r\nef\x1b[67Cg\x1b[5;10Hh");
}

// A step down from where the cursor is, then along the row: the next prompt under the answer.
TEST(TerminalRenderer, TheRowBelowIsReachedByAStepDownFromTheCursorsColumn) {
  Frame before;
  Write(before, 4, 21, "? sparkle");
  Frame after = before;
  Write(after, 5, 21, "?");  // from column 30: down, 9 left
  Write(after, 6, 22, "x");  // from column 22: straight down
  Write(after, 7, 40, "y");  // from column 23: down, 17 right
  std::optional<std::uint8_t> pen = 0x07;
  before.cursor_row = 4;
  before.cursor_column = 30;
  before.cursor_shape = CursorShape::Underline;
  EXPECT_EQ(RenderFrame(&before, after, kAnsi, std::nullopt, &pen),
            "\x1b[?25l\n\x1b[9D?\nx\n\x1b[17Cy");
}

// After the border's cells at the window's right edge the column depends on the terminal's
// wrap, but the row does not: the next row's border starts with CR LF.
TEST(TerminalRenderer, BorderRowsFollowEachOtherByLineStarts) {
  Frame narrow;
  narrow.width = 40;
  narrow.border = 1;
  const std::string out = RenderFrame(nullptr, narrow, kNoBce, TerminalSize{50, 25});
  const std::string row_2 = "\r\n     \x1b[40C     ";
  EXPECT_NE(out.find(row_2), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[2H"), std::string::npos) << out;
}

TEST(TerminalRenderer, ShortGapInTheSameColourIsRewrittenNotSkipped) {
  Frame before;
  Write(before, 4, 1, "xyz");
  Frame after = before;
  Write(after, 4, 1, "A");
  Write(after, 4, 3, "C");  // 'y' between stays, and costs one byte where a move costs three
  EXPECT_EQ(RenderFrame(&before, after, kAnsi), "\x1b[4H\x1b[0;37;40mAyC");
}

TEST(TerminalRenderer, GapInAnotherColourIsSkipped) {
  Frame before;
  Write(before, 4, 2, "y", 0x1F);
  Frame after = before;
  Write(after, 4, 1, "A");
  Write(after, 4, 3, "C");
  EXPECT_EQ(RenderFrame(&before, after, kAnsi), "\x1b[4H\x1b[0;37;40mA\x1b[CC");
}

TEST(TerminalRenderer, WritingTheLastColumnForgetsTheColumn) {
  // After the last column a terminal wider than the frame moves on, one exactly as wide does
  // not: a move on that row starts from the row's start.
  Frame before;
  Frame after = before;
  Write(after, 1, 80, "a");
  after.cursor_row = 1;
  after.cursor_column = 81;
  after.cursor_shape = CursorShape::Underline;
  EXPECT_EQ(RenderFrame(&before, after, kAnsi),
            "\x1b[1;80H\x1b[0;37;40ma\r\x1b[79C\x1b[4 q\x1b[?25h");
}

TEST(TerminalRenderer, CursorShapes) {
  struct Case {
    CursorShape before, after;
    std::string bytes;
  };
  const Case cases[] = {
      {CursorShape::Hidden, CursorShape::Underline, "\x1b[10;5H\x1b[4 q\x1b[?25h"},
      {CursorShape::Hidden, CursorShape::HalfBlock, "\x1b[10;5H\x1b[2 q\x1b[?25h"},
      {CursorShape::Underline, CursorShape::HalfBlock, "\x1b[2 q"},
      {CursorShape::HalfBlock, CursorShape::Hidden, "\x1b[?25l"},
      {CursorShape::Underline, CursorShape::Underline, ""},
  };
  for (const Case& c : cases) {
    Frame before;
    before.cursor_row = 10;
    before.cursor_column = 5;
    before.cursor_shape = c.before;
    Frame after = before;
    after.cursor_shape = c.after;
    EXPECT_EQ(RenderFrame(&before, after, kAnsi), c.bytes)
        << static_cast<int>(c.before) << " -> " << static_cast<int>(c.after);
  }
}

// The cursor is hidden while a frame runs it across rows other than the one it ends on, and
// stays in view where the frame writes only along that row.
TEST(TerminalRenderer, VisibleCursorIsHiddenWhileCellsOfOtherRowsAreWritten) {
  Frame before;
  before.cursor_row = 10;
  before.cursor_column = 5;
  before.cursor_shape = CursorShape::Underline;
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;  // row, text from column 1
    int cursor_row;
    int cursor_column;
    std::string bytes;
  };
  const Case cases[] = {
      {"the next prompt, on the row below", {{11, "? "}}, 11, 3, "\r\n\x1b[0;37;40m? "},
      {"a prompt further down", {{20, "? "}}, 20, 3, "\x1b[20H\x1b[0;37;40m? "},
      {"a change elsewhere, the cursor staying",
       {{3, "a"}},
       10,
       5,
       "\x1b[?25l\x1b[3H\x1b[0;37;40ma\x1b[10;5H\x1b[?25h"},
      {"the cursor's old row, left for another",
       {{10, "ab"}},
       12,
       1,
       "\x1b[?25l\r\x1b[0;37;40mab\x1b[12H\x1b[?25h"},
      {"two rows, one of them the cursor's",
       {{11, "x"}, {12, "? "}},
       12,
       3,
       "\x1b[?25l\r\n\x1b[0;37;40mx\r\n? \x1b[?25h"},
  };
  for (const Case& c : cases) {
    Frame after = before;
    for (const auto& [row, text] : c.rows) Write(after, row, 1, text);
    after.cursor_row = c.cursor_row;
    after.cursor_column = c.cursor_column;
    EXPECT_EQ(RenderFrame(&before, after, kAnsi), c.bytes) << c.name;
  }
}

// What a line editor's echo costs: the cursor stays in view on its own row, the pen the last
// frame left needs no codes, and a step back is one byte.
TEST(TerminalRenderer, EchoOnTheCursorsRowSendsOnlyWhatChanges) {
  Frame before;
  Write(before, 10, 1, "? ab");
  before.cursor_row = 10;
  before.cursor_column = 5;
  before.cursor_shape = CursorShape::Underline;
  struct Case {
    std::string name;
    std::string text;  // row 10 from column 1 after the key
    int cursor_column;
    std::optional<std::uint8_t> pen;
    std::string bytes;
  };
  const Case cases[] = {
      {"a letter", "? abx", 6, 0x07, "x"},
      {"a letter with the pen unknown", "? abx", 6, std::nullopt, "\x1b[0;37;40mx"},
      {"Backspace", "? a ", 4, 0x07, "\b \b"},
      {"the cursor alone", "? ab", 3, 0x07, "\b\b"},
  };
  for (const Case& c : cases) {
    Frame after = before;
    Write(after, 10, 1, c.text);
    after.cursor_column = c.cursor_column;
    std::optional<std::uint8_t> pen = c.pen;
    EXPECT_EQ(RenderFrame(&before, after, kAnsi, std::nullopt, &pen), c.bytes) << c.name;
    EXPECT_EQ(pen, c.bytes.find('x') != std::string::npos || c.bytes.find(' ') != std::string::npos
                       ? std::optional<std::uint8_t>(0x07)
                       : c.pen)
        << c.name;
  }
}

TEST(TerminalRenderer, PenLeftByOneFrameIsTheStartOfTheNext) {
  Frame first;
  Frame second = first;
  Write(second, 1, 1, "a", 0x1E);
  std::optional<std::uint8_t> pen;
  EXPECT_EQ(RenderFrame(&first, second, kAnsi, std::nullopt, &pen), "\x1b[H\x1b[0;93;44ma");
  EXPECT_EQ(pen, 0x1E);
  Frame third = second;
  Write(third, 1, 2, "b", 0x1E);
  Write(third, 1, 3, "c", 0x17);
  EXPECT_EQ(RenderFrame(&second, third, kAnsi, std::nullopt, &pen), "\x1b[1;2Hb\x1b[37mc");
  EXPECT_EQ(pen, 0x17);
  // A full repaint starts from a known pen whatever was left before.
  EXPECT_TRUE(
      RenderFrame(nullptr, third, kAnsi, std::nullopt, &pen).starts_with("\x1b[?25l\x1b[0;37;40m"));
}

TEST(TerminalRenderer, BlankRunsAreErasedWhereErasuresTakeThePensColour) {
  Frame before;
  Write(before, 5, 1, std::string(80, 'x'));
  Frame after = before;
  Write(after, 5, 21, std::string(60, ' '), 0x17);  // to the row's end
  Write(after, 5, 3, std::string(12, ' '), 0x17);   // inside the row
  const TerminalSize window{80, 25};
  EXPECT_EQ(RenderFrame(&before, after, kAnsi, window),
            "\x1b[5;3H\x1b[0;37;44m\x1b[12X\x1b[18C\x1b[K");
  // Without the pen's colour in erasures, blanks are written.
  EXPECT_EQ(RenderFrame(&before, after, kNoBce, window),
            "\x1b[5;3H\x1b[0;37;44m" + std::string(12, ' ') + "\x1b[6C" + std::string(60, ' '));
  // A window wider than the screen: erasing to the window's edge would colour the margin.
  const std::string wide = RenderFrame(&before, after, kAnsi, TerminalSize{100, 25});
  EXPECT_EQ(wide.find("\x1b[K"), std::string::npos) << wide;
  EXPECT_NE(wide.find("\x1b[60X"), std::string::npos) << wide;
}

TEST(TerminalRenderer, MostlyBlankNewPageIsAClearInItsColourWhereThatIsCheaper) {
  Frame before;
  for (int row = 1; row <= 24; ++row) Write(before, row, 1, std::string(70, 'x'));
  Frame after;
  for (int row = 1; row <= 25; ++row) Write(after, row, 1, std::string(80, ' '), 0x17);
  Write(after, 1, 1, "Story", 0x1E);
  const std::string out = RenderFrame(&before, after, kAnsi);
  EXPECT_EQ(out, "\x1b[?25l\x1b[0;37;44m\x1b[H\x1b[2J\x1b[93mStory");
  // Without bce the clear would leave the default colours: every cell is written.
  EXPECT_EQ(RenderFrame(&before, after, kNoBce).find("\x1b[2J"), std::string::npos);
}

// Without colour a cell's look may rest on reverse video, which terminals leave out of their
// erasures and clears (they take the pen's colours only): those blanks are written, while
// blanks that are not reversed are still erased.
TEST(TerminalRenderer, ReversedBlanksAreWrittenWhereColourIsLeftOut) {
  const TerminalCapabilities no_colour{.truecolor = false, .utf8 = true, .colours = 0};
  const TerminalSize window{80, 25};
  Frame before;
  Write(before, 5, 1, std::string(80, 'x'));
  Frame after = before;
  Write(after, 5, 21, std::string(60, ' '), 0x70);  // black on light grey: reversed
  Write(after, 5, 3, std::string(12, ' '), 0x70);
  EXPECT_EQ(RenderFrame(&before, after, no_colour, window),
            "\x1b[5;3H\x1b[0;7m" + std::string(12, ' ') + "\x1b[6C" + std::string(60, ' '));
  Frame plain = before;
  Write(plain, 5, 21, std::string(60, ' '), 0x07);
  EXPECT_EQ(RenderFrame(&before, plain, no_colour, window), "\x1b[5;21H\x1b[0m\x1b[K");

  // A page cleared in a reversed colour: no clear leaves its blanks, each one is written.
  Frame page;
  for (int row = 1; row <= 25; ++row) Write(page, row, 1, std::string(80, ' '), 0x70);
  Write(page, 1, 1, "Title", 0x70);
  for (const Frame* previous :
       {static_cast<const Frame*>(nullptr), static_cast<const Frame*>(&before)}) {
    const std::string out = RenderFrame(previous, page, no_colour, window);
    const std::size_t reversed = out.find("7mTitle");
    ASSERT_NE(reversed, std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b[2J", reversed), std::string::npos) << out;
    EXPECT_EQ(out.find("X", reversed), std::string::npos) << out;
    EXPECT_EQ(out.find("\x1b[K", reversed), std::string::npos) << out;
    EXPECT_GE(static_cast<std::size_t>(std::count(out.begin(), out.end(), ' ')), 80u * 25 - 5);
  }
}

// Where the screen stays for the shell: the cursor at column 1 of the row below the text (or
// the cursor's own empty row), that row and those below cleared in the default colours.
TEST(TerminalRenderer, LeavingBelowTheScreenClearsTheShellsRows) {
  TerminalCapabilities no_erase_below = kAnsi;
  no_erase_below.erase_below.clear();
  struct Case {
    const char* what;
    int text_row;  // 0: none
    int cursor_row, cursor_column;
    TerminalSize window;
    const TerminalCapabilities* capabilities;
    std::string bytes;
  };
  const Case cases[] = {
      {"after text on row 1", 1, 1, 6, {80, 25}, &kAnsi, "\x1b[0m\x1b[2H\x1b[J"},
      {"a cleared screen", 0, 7, 3, {80, 25}, &kAnsi, "\x1b[0m\x1b[H\x1b[J"},
      {"the cursor's own empty row", 3, 5, 1, {80, 25}, &kAnsi, "\x1b[0m\x1b[5H\x1b[J"},
      {"below the cursor's row", 3, 5, 2, {80, 25}, &kAnsi, "\x1b[0m\x1b[6H\x1b[J"},
      {"text on the last row", 25, 25, 1, {80, 25}, &kAnsi, "\x1b[0m\x1b[25H\r\n\x1b[J"},
      {"centred in a larger window", 1, 1, 6, {100, 30}, &kAnsi, "\x1b[0m\x1b[4H\x1b[J"},
      {"no erasure to the end", 1, 1, 6, {80, 25}, &no_erase_below, "\x1b[0m\x1b[2H\x1b[K"},
  };
  for (const Case& c : cases) {
    Frame frame;
    for (int row = 1; row <= Frame::kRows; ++row) Write(frame, row, 1, std::string(80, ' '), 0x1E);
    if (c.text_row > 0) Write(frame, c.text_row, 1, "text", 0x1E);
    frame.cursor_row = c.cursor_row;
    frame.cursor_column = c.cursor_column;
    EXPECT_EQ(RenderLeaveBelow(frame, *c.capabilities, c.window), c.bytes) << c.what;
  }
}

TEST(TerminalRenderer, CursorMovesAloneWhenNoCellChanged) {
  Frame before;
  before.cursor_row = 10;
  before.cursor_column = 5;
  before.cursor_shape = CursorShape::Underline;
  Frame after = before;
  after.cursor_column = 12;
  EXPECT_EQ(RenderFrame(&before, after, kAnsi), "\x1b[7C");
}

TEST(TerminalRenderer, FullRepaintWithoutPreviousOrOnWidthChange) {
  Frame wide;
  Write(wide, 1, 1, "Hi");
  // With bce the clear fills the screen in the most common blanks' colours; they need nothing.
  EXPECT_EQ(RenderFrame(nullptr, wide, kAnsi), "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2JHi");

  Frame narrow;
  narrow.width = 40;
  Write(narrow, 1, 1, "Hi");
  EXPECT_EQ(RenderFrame(&wide, narrow, kAnsi), "\x1b[?25l\x1b[0;37;40m\x1b[H\x1b[2JHi");
  // Without bce: cleared in the default colours, then 40 cells on each of the 25 rows; the
  // first cell's colours need no second reset.
  const std::string switched = RenderFrame(&wide, narrow, kNoBce);
  const std::string row(40, ' ');
  std::string expected = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[37;40mHi" + row.substr(2);
  for (int r = 2; r <= 25; ++r) expected += "\r\n" + row;
  EXPECT_EQ(switched, expected);
}

TEST(TerminalRenderer, EveryGlyphIsTextNeverAControlByte) {
  Frame frame;
  for (int code = 0; code < 256; ++code) {
    frame.At(1 + code / 80, 1 + code % 80) = Cell{static_cast<std::uint8_t>(code), 0x07};
  }
  const std::string out = RenderFrame(nullptr, frame, kAnsi);
  EXPECT_EQ(StrayControlBytes(out), "");
  // The graphic forms of the low codes and 127, as UTF-8.
  EXPECT_NE(out.find("\xE2\x98\xBA\xE2\x98\xBB\xE2\x99\xA5"), std::string::npos);  // 1 2 3
  EXPECT_NE(out.find("\xE2\x97\x98\xE2\x97\x8B\xE2\x97\x99"), std::string::npos);  // 8 9 10
  EXPECT_NE(out.find("\xE2\x96\xB2\xE2\x96\xBC !"), std::string::npos);            // 30-33
  EXPECT_NE(out.find("~\xE2\x8C\x82\xC3\x87"), std::string::npos);                 // 126-128
}

TEST(TerminalRenderer, AsciiStandInsOutsideUtf8) {
  Frame frame;
  for (int code = 0; code < 256; ++code) {
    frame.At(1 + code / 80, 1 + code % 80) = Cell{static_cast<std::uint8_t>(code), 0x07};
  }
  const std::string out = RenderFrame(nullptr, frame, kAsciiOnly);
  EXPECT_EQ(StrayControlBytes(out), "");
  for (char byte : out) ASSERT_LT(static_cast<unsigned char>(byte), 0x80);
  // The printable ASCII range is itself.
  EXPECT_NE(out.find(" !\"#$%&'()*+,-./0123456789"), std::string::npos);
}

struct PlacementCase {
  const char* what;
  TerminalSize window;
  int width;
  const char* row25;  // text at column 1 of row 25
  int cursor_row;
  FramePlacement expected;
};

TEST(PlaceFrame, TwentyFourRowsShowRows1To24OrRows2To25) {
  const PlacementCase cases[] = {
      {"row 25 blank", {80, 24}, 80, "", 24, {1, 24, 0, 0, 80, 24}},
      {"row 25 in colour but blank", {80, 24}, 80, "   ", 3, {1, 24, 0, 0, 80, 24}},
      {"text on row 25", {80, 24}, 80, "x", 3, {2, 24, 0, 0, 80, 24}},
      {"cursor on row 25", {80, 24}, 80, "", 25, {2, 24, 0, 0, 80, 24}},
      {"40 columns centred", {80, 24}, 40, "", 1, {1, 24, 0, 20, 80, 24}},
      {"40 columns, text on row 25", {80, 24}, 40, "y", 1, {2, 24, 0, 20, 80, 24}},
      {"25 rows show them all", {80, 25}, 80, "x", 25, {1, 25, 0, 0, 80, 25}},
      {"larger: centred", {101, 30}, 80, "x", 25, {1, 25, 2, 10, 101, 30}},
      {"larger, 24 rows", {90, 24}, 40, "", 1, {1, 24, 0, 25, 90, 24}},
      {"too narrow: no placement", {79, 25}, 80, "", 1, {}},
      {"too short: no placement", {80, 23}, 40, "", 1, {}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frame frame;
    frame.width = c.width;
    Write(frame, 1, 1, "top");
    Write(frame, 25, 1, c.row25, 0x70);
    frame.cursor_row = c.cursor_row;
    EXPECT_EQ(PlaceFrame(frame, c.window), c.expected);
    EXPECT_EQ(WindowShows(c.window, c.width), c.expected.window_columns > 0);
  }
  EXPECT_EQ(PlaceFrame(Frame{}, std::nullopt), FramePlacement{}) << "size unknown";
}

TEST(TerminalRenderer, SizeNotice) {
  EXPECT_EQ(SizeNoticeText(80, 25, 80, 24),
            "Please enlarge this window to 80 x 25 (it is 80 x 24)");
  EXPECT_EQ(RenderSizeNotice(80, 25, 80, 24),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J" + SizeNoticeText(80, 25, 80, 24));
}

TEST(TerminalRenderer, SizeNoticeWrapsInANarrowWindow) {
  const std::string out = RenderSizeNotice(40, 25, 20, 10);
  EXPECT_EQ(out.substr(out.find("\x1b[2J") + 4),
            "Please enlarge this\r\nwindow to 40 x 25\r\n(it is 20 x 10)");
}

}  // namespace
}  // namespace console
