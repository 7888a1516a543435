// The personal-ad story on the screen: line 14's three cases, the heading with an empty name,
// numbers at the start of a row, the unprinted entries, and the colours of the width switch.

#include <gtest/gtest.h>

#include "screen_play.hpp"

namespace stories {
namespace {

using testing::AtPrompt;
using testing::Closing;
using testing::Padded;
using testing::ScreenShot;

// Holds the game's name in one place, so a test passes nothing but the answers it cares about;
// Play({}) passes none.
std::vector<ScreenShot> Play(const std::map<std::string, std::string>& entries) {
  return testing::PlayGame("woo", entries);
}

const std::string kLine14 = "If this appeals to you, and you enjoy ";

TEST(WooScreen, FirstEnterPromptInWhiteOnRedOnALightGreyScreen) {
  // The prompt is 31 characters long, which puts the waiting cursor in column 32. Attribute 0x4F
  // is bright white on red and 0x07 light grey on black: columns 1 and 31 are the ends of the
  // prompt, and column 40 shows that the red stops with the text.
  const ScreenShot& prompt = AtPrompt(Play({}), "Press Enter for the fun-part...");
  EXPECT_EQ(prompt.width, 80);
  EXPECT_EQ(prompt.cursor_row, 1);
  EXPECT_EQ(prompt.cursor_column, 32);
  EXPECT_EQ(prompt.Attr(1, 1), 0x4F);
  EXPECT_EQ(prompt.Attr(1, 31), 0x4F);
  EXPECT_EQ(prompt.Attr(1, 40), 0x07);
  EXPECT_EQ(prompt.Attr(24, 80), 0x07);
  EXPECT_EQ(prompt.Attr(25, 1), 0x4F);
  EXPECT_EQ(prompt.Attr(25, 80), 0x4F);
}

TEST(WooScreen, FirstInputScreenKeepsTheNameAboveGroupTwo) {
  const auto shots = Play({{"person", "Tom"}});
  const ScreenShot* group2 = nullptr;
  for (const ScreenShot& shot : shots) {
    // The cursor on row 8 is part of the condition: it singles out a moment when the prompt is
    // complete and its first answer is still awaited. The pointer refers into shots, which
    // therefore has to be a named variable.
    if (shot.Text(7) == " Give me 7 adjectives..." && shot.cursor_row == 8) {
      group2 = &shot;
      break;
    }
  }
  // ASSERT leaves the test here, before the null pointer would be dereferenced below.
  ASSERT_NE(group2, nullptr);
  EXPECT_EQ(group2->Text(1), "Personal Ad from a man");
  EXPECT_EQ(group2->Text(3), "Give me a name of a male in the room...");
  EXPECT_EQ(group2->Text(4), "? Tom");
  EXPECT_EQ(group2->Text(5), "");
  EXPECT_EQ(group2->Text(6), "");
  EXPECT_EQ(group2->Attr(7, 1), 0x07);
}

struct Line14Case {
  std::string activity3;
  std::vector<std::string> rows;  // from row 14 on
};

TEST(WooScreen, LineFourteenKeepsMovesOrStartsOnTheNextRow) {
  // The lengths sit on the edges of an 80-column row. The opening text has 38 characters and the
  // tail 24, so 38 + 18 + 24 = 80 just fits; with 19 the tail moves down; and 38 + 43 = 81 sends
  // the answer itself to the next row.
  const std::string a18(18, 'a'), a19(19, 'b'), a43(43, 'c');
  const Line14Case cases[] = {
      {a18, {kLine14 + a18 + " with someone you like, ", Padded("please give me a try.")}},
      {a19,
       {Padded(kLine14 + a19), Padded(" with someone you like, "),
        Padded("please give me a try.")}},
      {a43,
       {Padded(kLine14), Padded(a43 + " with someone you like, "),
        Padded("please give me a try.")}},
  };
  for (const Line14Case& c : cases) {
    SCOPED_TRACE(c.activity3.size());
    const ScreenShot& closing = Closing(Play({{"activity3", c.activity3}}));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(closing.Row(14 + static_cast<int>(i)), c.rows[i]);
    }
  }
}

TEST(WooScreen, HeadingNumbersAndTheEntriesNeverPrinted) {
  const auto shots = Play({
      {"person", ""},
      {"number1", "35"},
      {"number2", "5"},
      {"number3", "-180"},
      {"adjective5", "qqq1"},
      {"adjective6", "qqq2"},
      {"adjective7", "qqq3"},
      {"verb", "qqq4"},
      {"pluralnoun3", "qqq5"},
  });
  const ScreenShot& closing = Closing(shots);
  EXPECT_EQ(closing.Text(1), "");
  EXPECT_EQ(closing.Row(2), Padded("                 Female Companion Wanted, by "));
  // A number is printed with a blank before and after it; in -180 below, the minus sign takes the
  // place of the leading blank.
  EXPECT_EQ(closing.Row(5), Padded(" UNATTACHED w male,  35 ,  5  feet 9 inches tall, "));
  EXPECT_EQ(closing.Row(6), Padded("-180 -Lbs., seeks w thinking w female who is past"));
  EXPECT_EQ(closing.Text(15), "please give me a try.");
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(closing.Text(row), "");
  EXPECT_EQ(closing.Text(20), "Press Enter to return to Menu...");
  // The five unprinted answers share the mark qqq, so one search per row finds any of them.
  for (const std::string& row : closing.rows) EXPECT_EQ(row.find("qqq"), std::string::npos);
  EXPECT_EQ(closing.Attr(2, 1), 0x4F);
  EXPECT_EQ(closing.Attr(20, 1), 0x07);
  EXPECT_EQ(closing.Attr(25, 1), 0x4F);
}

}  // namespace
}  // namespace stories
