// The athletic-shoes story on the screen: full rows, items moved to the next row, numbers
// with their sign position, and the colours of each phase.

#include <gtest/gtest.h>

#include "screen_play.hpp"

namespace stories {
namespace {

using testing::AtPrompt;
using testing::Padded;
using testing::ScreenShot;

std::vector<ScreenShot> Play(const std::map<std::string, std::string>& entries) {
  return testing::PlayGame("trekfoot", entries);
}

const std::string kTitleRow =
    "                            Today's Athletic Shoes                              ";

TEST(TrekfootScreen, FirstInputScreenShowsGroupOneAtTheTop) {
  const auto shots = Play({});
  const ScreenShot& first = shots.front();
  EXPECT_EQ(first.width, 40);
  EXPECT_EQ(first.Text(1), "Give me three plural animal names...");
  EXPECT_EQ(first.Row(2), Padded("? ", 40));
  EXPECT_EQ(first.cursor_row, 2);
  EXPECT_EQ(first.cursor_column, 3);
  EXPECT_EQ(first.FindRow("Today's"), 0);
  EXPECT_EQ(first.Attr(1, 1), 0x70);    // black on light grey
  EXPECT_EQ(first.Attr(25, 40), 0x70);  // the clear reached every row
}

TEST(TrekfootScreen, FullRowsLeaveNoEmptyRowAndItemsMoveToTheNextRow) {
  // A 12-character noun1 fills line 4's row exactly; line 11 never fits one row.
  const auto shots = Play({{"noun1", "abcdefghijkl"}});
  const ScreenShot& page = AtPrompt(shots, "Press Enter to continue");
  EXPECT_EQ(page.width, 80);
  EXPECT_EQ(page.Row(1), kTitleRow);
  EXPECT_EQ(page.Text(2), "");
  EXPECT_EQ(page.Text(3), "");
  EXPECT_EQ(page.Row(4),
            "A lot has changed since I was a abcdefghijkl, but nothing as                    ");
  EXPECT_EQ(page.Text(5), "much as tennis shoes.");
  EXPECT_EQ(page.Text(6), "");
  EXPECT_EQ(page.Text(9), "they are now to be called w shoes.");
  EXPECT_EQ(
      page.Row(11),
      Padded("We called them tennis shoes, but we wore them for w, w, w, w, w, w and even w"));
  EXPECT_EQ(page.Row(12), Padded(" in a pinch."));
  EXPECT_EQ(page.Row(18), Padded("Tennis shoes were w on the bottom, w on the top, "));
  EXPECT_EQ(page.Text(20), "someone wanted to be on the cutting-edge of w, w.");
  EXPECT_EQ(page.Text(23), "");
  EXPECT_EQ(page.Text(24), "Press Enter to continue");
  EXPECT_EQ(page.cursor_row, 24);
  EXPECT_EQ(page.cursor_column, 24);
  // The story and its prompt in light grey on blue.
  EXPECT_EQ(page.Attr(1, 1), 0x17);
  EXPECT_EQ(page.Attr(24, 1), 0x17);
  EXPECT_EQ(page.Attr(25, 80), 0x17);
}

TEST(TrekfootScreen, ALongerNoun1PushesTheRestOfLineFourDown) {
  const auto shots = Play({{"noun1", "abcdefghijklm"}});
  const ScreenShot& page = AtPrompt(shots, "Press Enter to continue");
  // One more row than the page has room for: the title has scrolled off.
  const int row = page.FindRow("A lot has changed");
  EXPECT_EQ(row, 3);
  EXPECT_EQ(page.Row(row), Padded("A lot has changed since I was a abcdefghijklm"));
  EXPECT_EQ(page.Row(row + 1), Padded(", but nothing as"));
  EXPECT_EQ(page.Text(row + 2), "much as tennis shoes.");
}

struct NumberRows {
  const char* number1;
  const char* number2;
  std::string first_row;
  std::string second_row;
};

TEST(TrekfootScreen, LineTwentyFourBreaksByTheDigitsOfItsNumbers) {
  const NumberRows cases[] = {
      // Eight digits fill the row exactly; the literal after them starts the next.
      {"1234", "1234",
       "It is my recollection that tennis shoe styles did not change for  1234 or  1234 ",
       Padded("years, and when they did it was to introduce low-cut oxfords")},
      // Nine: number2 itself moves, its trailing blank before the literal.
      {"1234", "12345",
       Padded("It is my recollection that tennis shoe styles did not change for  1234 or "),
       Padded(" 12345 years, and when they did it was to introduce low-cut oxfords")},
      // Outside the range the prompt names, a minus sign in the sign position.
      {"1200", "-3",
       Padded("It is my recollection that tennis shoe styles did not change for  1200 or -3 "),
       Padded("years, and when they did it was to introduce low-cut oxfords")},
  };
  for (const NumberRows& c : cases) {
    SCOPED_TRACE(std::string(c.number1) + " " + c.number2);
    const auto shots = Play({{"number1", c.number1}, {"number2", c.number2}});
    const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
    // Page 2 takes 24 rows below the page prompt: its first row has scrolled off.
    EXPECT_EQ(closing.FindRow("It is my recollection"), 1);
    EXPECT_EQ(closing.Row(1), c.first_row);
    EXPECT_EQ(closing.Row(2), c.second_row);
  }
}

TEST(TrekfootScreen, Noun1IsPrintedTwiceAndMovesWithLineThirtyNine) {
  const std::string fits = "abcdefghijklmno";    // 15: ends the first row exactly
  const std::string moves = "abcdefghijklmnop";  // 16: starts the second row
  {
    const auto shots = Play({{"noun1", fits}, {"noun7", "zzzz"}});
    const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
    const int row = closing.FindRow("Finally, there is the cost.");
    ASSERT_NE(row, 0);
    EXPECT_EQ(closing.Row(row),
              "Finally, there is the cost. The tennis shoes I used to wear as a " + fits);
    EXPECT_EQ(closing.Row(row + 1),
              Padded("cost less than half the price of a pair of w shoes and had"));
    const ScreenShot& page = AtPrompt(shots, "Press Enter to continue");
    EXPECT_EQ(page.Row(page.FindRow("A lot has changed")),
              Padded("A lot has changed since I was a " + fits));
    // noun7 is read and never shown.
    for (const ScreenShot* shot : {&page, &closing}) {
      for (const std::string& text : shot->rows) EXPECT_EQ(text.find("zzzz"), std::string::npos);
    }
  }
  {
    const auto shots = Play({{"noun1", moves}});
    const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
    const int row = closing.FindRow("Finally, there is the cost.");
    ASSERT_NE(row, 0);
    EXPECT_EQ(closing.Row(row),
              Padded("Finally, there is the cost. The tennis shoes I used to wear as a "));
    EXPECT_EQ(closing.Row(row + 1),
              Padded(moves + "cost less than half the price of a pair of w shoes and had"));
  }
}

TEST(TrekfootScreen, ClosingPromptAloneIsLightGreyOnBlack) {
  const auto shots = Play({});
  const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
  EXPECT_EQ(closing.Text(24), "Press Enter to return to Menu...");
  EXPECT_EQ(closing.Text(23), "");
  EXPECT_EQ(closing.Text(22), "A pair now cost more than a w of w.");
  EXPECT_EQ(closing.Attr(24, 1), 0x07);
  EXPECT_EQ(closing.Attr(24, 32), 0x07);
  EXPECT_EQ(closing.Attr(24, 60), 0x17);  // scrolled in before the colour changed
  EXPECT_EQ(closing.Attr(22, 1), 0x17);
  EXPECT_EQ(closing.Attr(25, 1), 0x17);
}

}  // namespace
}  // namespace stories
