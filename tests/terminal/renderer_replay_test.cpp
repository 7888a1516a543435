// The renderer's bytes replayed through an emulated terminal must show exactly the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "render/terminal_renderer.hpp"
#include "support/frame_check.hpp"
#include "support/vterm_screen.hpp"

namespace {

using console::CursorShape;
using console::Frame;
using console::RenderFrame;
using console::TerminalCapabilities;
using support::TerminalShows;
using support::VTermScreen;

// Every code and every attribute (16 foregrounds x 8 backgrounds x blink) somewhere on it.
Frame EveryCodeAndColour(int width) {
  Frame frame;
  frame.width = width;
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= width; ++column) {
      const int i = (row - 1) * width + (column - 1);
      // 37 is odd, so each block of 256 cells holds all 256 attributes.
      frame.At(row, column) = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37)};
    }
  }
  frame.cursor_row = 25;
  frame.cursor_column = width + 1;
  frame.cursor_shape = CursorShape::Underline;
  return frame;
}

// What the window does when rows 1 to 24 scroll: a new blank row 24, row 25 kept.
Frame Scrolled(const Frame& frame, std::uint8_t attribute) {
  Frame next = frame;
  for (int row = 1; row < 24; ++row) next.cells[row - 1] = frame.cells[row];
  for (auto& cell : next.cells[23]) cell = {' ', attribute};
  next.cursor_row = 24;
  next.cursor_column = 1;
  next.cursor_shape = CursorShape::HalfBlock;
  return next;
}

class RendererReplay : public ::testing::TestWithParam<TerminalCapabilities> {
 protected:
  // As the display does: the pen one frame leaves is where the next one starts.
  void Show(const Frame* previous, const Frame& next) {
    terminal_.Feed(RenderFrame(previous, next, GetParam(), console::TerminalSize{80, 25}, &pen_));
  }
  VTermScreen terminal_{25, 80};
  std::optional<std::uint8_t> pen_;
};

TEST_P(RendererReplay, EightyColumnsEveryCodeAndColour) {
  const Frame frame = EveryCodeAndColour(80);
  Show(nullptr, frame);
  EXPECT_TRUE(TerminalShows(terminal_, frame, GetParam()));
}

TEST_P(RendererReplay, FortyColumnsCentredInTheBorderAfterEighty) {
  const Frame wide = EveryCodeAndColour(80);
  Show(nullptr, wide);
  const Frame narrow = EveryCodeAndColour(40);
  Show(&wide, narrow);
  EXPECT_TRUE(TerminalShows(terminal_, narrow, GetParam()));

  Frame changed = narrow;
  changed.At(12, 40) = {'Z', 0x9E};
  changed.cursor_row = 12;
  changed.cursor_column = 41;
  Show(&narrow, changed);
  EXPECT_TRUE(TerminalShows(terminal_, changed, GetParam()));
}

TEST_P(RendererReplay, ScrollLikeChange) {
  const Frame frame = EveryCodeAndColour(80);
  Show(nullptr, frame);
  const Frame scrolled = Scrolled(frame, 0x17);
  Show(&frame, scrolled);
  EXPECT_TRUE(TerminalShows(terminal_, scrolled, GetParam()));
  const Frame twice = Scrolled(scrolled, 0x4F);
  Show(&scrolled, twice);
  EXPECT_TRUE(TerminalShows(terminal_, twice, GetParam()));
}

TEST_P(RendererReplay, RandomChangesKeepTheTerminalInStep) {
  std::mt19937 random(20240601);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Frame shown = EveryCodeAndColour(80);
  Show(nullptr, shown);
  for (int step = 0; step < 300; ++step) {
    Frame next = shown;
    if (pick(0, 30) == 0) next.width = next.width == 80 ? 40 : 80;
    for (int runs = pick(0, 6); runs > 0; --runs) {
      const int row = pick(1, 25);
      const int column = pick(1, next.width);
      const int length = pick(1, next.width - column + 1);
      const auto attribute = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 255) : 0x07);
      const bool blanks = pick(0, 2) == 0;  // runs that erasures may write
      for (int c = column; c < column + length; ++c) {
        next.At(row, c) = {static_cast<std::uint8_t>(blanks ? ' ' : pick(0, 255)), attribute};
      }
    }
    if (pick(0, 40) == 0) {
      // A new page: blanks in one colour with a little text.
      const auto attribute = static_cast<std::uint8_t>(pick(0, 255));
      for (auto& row : next.cells)
        for (auto& cell : row) cell = {' ', attribute};
      next.At(pick(1, 25), 1) = {'P', 0x1E};
    }
    if (pick(0, 2) == 0) {
      next.cursor_row = pick(1, 25);
      next.cursor_column = pick(1, next.width + 1);
      next.cursor_shape = static_cast<CursorShape>(pick(0, 2));
    }
    Show(&shown, next);
    ASSERT_TRUE(TerminalShows(terminal_, next, GetParam())) << "step " << step;
    shown = next;
  }
}

TEST_P(RendererReplay, ComparisonSeesEveryKindOfDifference) {
  // Guards the check itself: a frame the terminal does not show must not pass.
  const Frame frame = EveryCodeAndColour(80);
  Show(nullptr, frame);
  Frame other_code = frame;
  other_code.At(7, 9).code ^= 1;
  Frame other_foreground = frame;
  other_foreground.At(7, 9).attribute ^= 0x01;
  Frame other_background = frame;
  other_background.At(7, 9).attribute ^= 0x10;
  Frame other_blink = frame;
  other_blink.At(7, 9).attribute ^= 0x80;
  Frame other_cursor = frame;
  other_cursor.cursor_row = 3;
  Frame other_shape = frame;
  other_shape.cursor_shape = CursorShape::HalfBlock;
  Frame hidden = frame;
  hidden.cursor_shape = CursorShape::Hidden;
  Frame other_reverse = frame;  // on a terminal without colour, the other of two looks
  other_reverse.At(7, 9).attribute = support::ShownReversed(frame.At(7, 9).attribute) ? 0x07 : 0x70;
  std::vector<const Frame*> wrongs = {&other_code,  &other_blink, &other_cursor,
                                      &other_shape, &hidden,      &other_reverse};
  if (GetParam().colours > 0) {
    wrongs.push_back(&other_foreground);
    wrongs.push_back(&other_background);
  }
  for (const Frame* wrong : wrongs) {
    EXPECT_FALSE(TerminalShows(terminal_, *wrong, GetParam()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Capabilities, RendererReplay,
    ::testing::Values(TerminalCapabilities{.truecolor = false, .utf8 = true},
                      TerminalCapabilities{.truecolor = true, .utf8 = true},
                      TerminalCapabilities{.truecolor = false, .utf8 = false},
                      TerminalCapabilities{
                          .truecolor = false, .utf8 = true, .back_colour_erase = false},
                      // NO_COLOR on a terminal whose erasures take the
                      // pen's colours, as xterm's
                      TerminalCapabilities{.truecolor = false, .utf8 = true, .colours = 0}),
    [](const auto& test) {
      return std::string(test.param.colours == 0 ? "NoColour"
                         : test.param.truecolor  ? "Truecolor"
                                                 : "Ansi") +
             (test.param.utf8 ? "Utf8" : "Ascii") + (test.param.back_colour_erase ? "" : "NoBce");
    });

// In a window of 24 rows the terminal shows rows 1 to 24 while row 25 is blank and the cursor
// is not on it, and rows 2 to 25 as soon as either changes.
TEST(RendererIn24Rows, ShowsTheTopRowsUntilRow25IsUsed) {
  const TerminalCapabilities capabilities;
  const console::TerminalSize window{80, 24};
  VTermScreen terminal(24, 80);
  Frame top;
  for (int row = 1; row <= 24; ++row) {
    const std::string text = "row " + std::to_string(row);
    for (std::size_t i = 0; i < text.size(); ++i) {
      top.At(row, static_cast<int>(i) + 1) = {static_cast<std::uint8_t>(text[i]), 0x1E};
    }
  }
  top.cursor_row = 24;
  top.cursor_column = 7;
  top.cursor_shape = CursorShape::Underline;
  terminal.Feed(RenderFrame(nullptr, top, capabilities, window));
  EXPECT_EQ(terminal.RowText(1), "row 1");
  EXPECT_EQ(terminal.RowText(24), "row 24");
  EXPECT_EQ(terminal.CursorRow(), 24);
  EXPECT_EQ(terminal.CursorColumn(), 7);

  Frame cursor_low = top;  // the cursor alone on row 25
  cursor_low.cursor_row = 25;
  cursor_low.cursor_column = 1;
  terminal.Feed(RenderFrame(&top, cursor_low, capabilities, window));
  EXPECT_EQ(terminal.RowText(1), "row 2");
  EXPECT_EQ(terminal.RowText(23), "row 24");
  EXPECT_EQ(terminal.RowText(24), "");
  EXPECT_EQ(terminal.CursorRow(), 24);
  EXPECT_EQ(terminal.CursorColumn(), 1);

  Frame bottom = top;  // text on row 25, the cursor up again
  bottom.At(25, 1) = {'!', 0x07};
  terminal.Feed(RenderFrame(&cursor_low, bottom, capabilities, window));
  EXPECT_EQ(terminal.RowText(1), "row 2");
  EXPECT_EQ(terminal.RowText(24), "!");
  EXPECT_EQ(terminal.CursorRow(), 23);
  EXPECT_TRUE(support::TerminalShows(terminal, bottom, capabilities));

  terminal.Feed(RenderFrame(&bottom, top, capabilities, window));
  EXPECT_EQ(terminal.RowText(1), "row 1");
  EXPECT_EQ(terminal.RowText(24), "row 24");
}

}  // namespace
