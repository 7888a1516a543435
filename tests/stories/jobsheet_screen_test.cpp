// The help-wanted story on the screen: line 5's three cases, an empty entry, a long entry,
// the story scrolling once it needs more rows, and the colours.

#include <gtest/gtest.h>

#include "screen_play.hpp"

namespace stories {
namespace {

using testing::AtPrompt;
using testing::Closing;
using testing::Padded;
using testing::ScreenShot;

// Runs the whole game once per call, so each case starts from a fresh screen, and hands back every
// captured screen for the tests to search. Input pages are 40 columns wide and the story 80, which
// is why Padded is given 40 only for the former. Most checks are about where a line breaks and how
// each extra row pushes the closing prompt down, from row 21 with short entries to row 24 at the
// lowest.
std::vector<ScreenShot> Play(const std::map<std::string, std::string>& entries) {
  return testing::PlayGame("jobsheet", entries);
}

// 59 characters, so 21 columns remain for the adjective and what follows it.
const std::string kLine5 = "their own without supervision. Candidate must be extremely ";

TEST(JobsheetScreen, FirstInputScreenBelowTitleAndThreeEmptyRows) {
  // A copy, because the list returned by Play is gone after this statement.
  const ScreenShot first = Play({}).front();
  EXPECT_EQ(first.width, 40);
  EXPECT_EQ(first.Row(1), Padded(" HELP WANTED", 40));
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(first.Text(row), "");
  EXPECT_EQ(first.Text(5), "Please give me 11 adjectives...");
  EXPECT_EQ(first.cursor_row, 6);
  EXPECT_EQ(first.cursor_column, 3);
  EXPECT_EQ(first.Attr(1, 2), 0x07);
}

struct Line5Case {
  std::string adjective4;
  std::vector<std::string> rows;  // from row 5 on
};

TEST(JobsheetScreen, LineFiveKeepsMovesOrStartsOnTheNextRow) {
  const std::string a16(16, 'a'), a17(17, 'b'), a22(22, 'c');
  // 59 + 16 + 5 characters fill the row to column 80, so that row needs no padding. One more
  // letter makes 81 and sends ", and" down by itself. A word of 22 letters would end in column 81,
  // so it moves down whole and ", and" stays with it.
  const Line5Case cases[] = {
      {a16, {kLine5 + a16 + ", and", Padded("be ready to w when w requires.")}},
      {a17, {Padded(kLine5 + a17), Padded(", and"), Padded("be ready to w when w requires.")}},
      {a22, {Padded(kLine5), Padded(a22 + ", and"), Padded("be ready to w when w requires.")}},
  };
  for (const Line5Case& c : cases) {
    SCOPED_TRACE(c.adjective4.size());
    const ScreenShot& closing = Closing(Play({{"adjective4", c.adjective4}}));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(closing.Row(5 + static_cast<int>(i)), c.rows[i]);
    }
  }
}

TEST(JobsheetScreen, EmptyEntryAndNegativeNumberInLineOne) {
  const ScreenShot& closing = Closing(Play({{"adjective1", ""}, {"number", "-3"}}));
  // The empty entry leaves the blanks on both sides of it standing together.
  EXPECT_EQ(closing.Row(1), Padded("Large Company seeks  individual with -3  years w experience."));
}

TEST(JobsheetScreen, StoryAndPromptsInTheirColours) {
  const auto shots = Play({});
  const ScreenShot& first_prompt = AtPrompt(shots, "Press Enter when ready for the story...");
  EXPECT_EQ(first_prompt.width, 80);
  EXPECT_EQ(first_prompt.cursor_row, 1);
  EXPECT_EQ(first_prompt.Attr(1, 1), 0x03);  // cyan on black: background 8 shows as 0
  // Column 60 lies beyond the 39 characters of the prompt, so it still has the colour of the
  // blanked screen.
  EXPECT_EQ(first_prompt.Attr(1, 60), 0x07);
  EXPECT_EQ(first_prompt.Attr(25, 1), 0x07);  // the colour came after the width switch

  const ScreenShot& closing = Closing(shots);
  EXPECT_EQ(closing.Text(18), "This company is an w w employer.");
  EXPECT_EQ(closing.Text(19), "");
  EXPECT_EQ(closing.Text(20), "");
  EXPECT_EQ(closing.Text(21), "Press Enter to return to Menu...");
  EXPECT_EQ(closing.Attr(1, 1), 0x03);
  // Row 25 was 0x07 at the first prompt; by the closing page the story's colour covers the screen
  // to its last cell.
  EXPECT_EQ(closing.Attr(25, 80), 0x03);
  EXPECT_EQ(closing.Attr(21, 1), 0x07);
}

TEST(JobsheetScreen, AnEntryLongerThanARowWrapsAndTheLineGoesOn) {
  // Two letters tell the parts apart: the 100 characters do not fit after the 25 on row 16, so
  // they start on row 17, fill it with x, and leave 20 y on row 18, where "-free." follows
  // directly. The next line thus lands on row 20 instead of 18.
  const std::string noun5 = std::string(80, 'x') + std::string(20, 'y');
  const ScreenShot& closing = Closing(Play({{"noun5", noun5}}));
  EXPECT_EQ(closing.Row(16), Padded("have to prove themselves "));
  EXPECT_EQ(closing.Row(17), std::string(80, 'x'));
  EXPECT_EQ(closing.Row(18), Padded(std::string(20, 'y') + "-free."));
  EXPECT_EQ(closing.Text(19), "");
  EXPECT_EQ(closing.Text(20), "This company is an w w employer.");
}

TEST(JobsheetScreen, FourWrappedLinesScrollTheStoryThreeDoNot) {
  const std::string long_entry(30, 'l');
  // Each of these adds one row, taking the prompt from row 21 to row 24 without scrolling.
  std::map<std::string, std::string> entries = {
      {"adjective1", long_entry}, {"adjective2", long_entry}, {"adjective4", long_entry}};
  {
    const ScreenShot& closing = Closing(Play(entries));
    EXPECT_TRUE(closing.Row(1).starts_with("Large Company seeks " + long_entry));
    EXPECT_EQ(closing.Text(24), "Press Enter to return to Menu...");
  }
  // Added to the same map, so this is the fourth extra row. The prompt stays on row 24 and the
  // story moves up by one, leaving the wrapped end of its first line on row 1.
  entries["verb2"] = std::string(60, 'v');
  {
    const ScreenShot& closing = Closing(Play(entries));
    EXPECT_EQ(closing.Row(1), Padded(" experience."));
    EXPECT_EQ(closing.Text(24), "Press Enter to return to Menu...");
  }
}

}  // namespace
}  // namespace stories
