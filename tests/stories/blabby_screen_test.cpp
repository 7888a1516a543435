// The advice-letter story on the screen: the name typed on the row of its question, line 6's
// three cases, the page that starts again after the coloured clear, and the colours.

#include <gtest/gtest.h>

#include "screen_play.hpp"

namespace stories {
namespace {

using testing::AtPrompt;
using testing::Closing;
using testing::Padded;
using testing::ScreenShot;

// Plays one complete game with the given entries and returns its screens in order; the tests then
// pick a screen by its prompt or contents and compare text, cursor and colours. An entry left out
// of the map appears in the story as w for a word or 1 for a number, so a test names only those it
// depends on. Rows and columns count from 1; Row keeps the trailing blanks that Text drops.
std::vector<ScreenShot> Play(const std::map<std::string, std::string>& entries) {
  return testing::PlayGame("blabby", entries);
}

// 50 characters, which leaves 30 columns of an 80-column row; the word lengths tried below depend
// on this count.
const std::string kLine6 = "No one in my family, including my spouse wants to ";

TEST(BlabbyScreen, TheNameIsTypedAfterTheSecondHalfOfTheQuestion) {
  const auto shots = Play({{"person", "Pat"}});
  const ScreenShot& question = AtPrompt(shots, "in the room... ");
  EXPECT_EQ(question.width, 40);
  EXPECT_EQ(question.Text(1), "Dear Blabby");
  EXPECT_EQ(question.Text(2), "");
  EXPECT_EQ(question.Text(3), "Name of person present");
  EXPECT_EQ(question.Row(4), Padded("in the room... ", 40));
  EXPECT_EQ(question.cursor_row, 4);
  EXPECT_EQ(question.cursor_column, 16);
  EXPECT_EQ(question.Attr(4, 1), 0x07);

  const ScreenShot* group2 = nullptr;
  // The prompt is a bare question mark, so the screen is recognised by its heading and cursor row.
  // The pointer refers into shots, which must outlive it.
  for (const ScreenShot& shot : shots) {
    if (shot.Text(7) == "Give me six verbs..." && shot.cursor_row == 8) {
      group2 = &shot;
      break;
    }
  }
  ASSERT_NE(group2, nullptr);
  EXPECT_EQ(group2->Text(4), "in the room... Pat");
  EXPECT_EQ(group2->Text(5), "");
  EXPECT_EQ(group2->Text(6), "");
  EXPECT_EQ(group2->Text(8), "?");
}

struct Line6Case {
  std::string verb1;
  std::vector<std::string> rows;  // from row 4 on
};

TEST(BlabbyScreen, LineSixKeepsMovesOrStartsOnTheNextRow) {
  const std::string a26(26, 'a'), a27(27, 'b'), a31(31, 'c');
  const std::string line7 = "due to my w breath, which I seemed to acquire at about ";
  // 50 + 26 + 4 characters end exactly in column 80, and no empty row follows. With 27 letters the
  // sum is 81, so " me " moves down, keeping its leading blank. With 31 the word itself would
  // reach column 81, so it starts the next row.
  const Line6Case cases[] = {
      {a26, {kLine6 + a26 + " me ", Padded(line7)}},
      {a27, {Padded(kLine6 + a27), Padded(" me "), Padded(line7)}},
      {a31, {Padded(kLine6), Padded(a31 + " me "), Padded(line7)}},
  };
  for (const Line6Case& c : cases) {
    SCOPED_TRACE(c.verb1.size());
    const ScreenShot& closing = Closing(Play({{"verb1", c.verb1}}));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(closing.Row(4 + static_cast<int>(i)), c.rows[i]);
    }
  }
}

TEST(BlabbyScreen, StoryStartsAtTheTopInDarkGreyOnGreen) {
  const auto shots = Play({
      {"person", ""},
      {"number1", "7"},
      {"number2", "-3"},
      {"activity1", "qqq1"},
      {"liquid", "qqq2"},
  });
  const ScreenShot& first_prompt = AtPrompt(shots, "OK, press Enter to see the results...");
  EXPECT_EQ(first_prompt.cursor_row, 1);
  EXPECT_EQ(first_prompt.Attr(1, 1), 0x07);
  EXPECT_EQ(first_prompt.Attr(25, 1), 0x07);

  const ScreenShot& closing = Closing(shots);
  EXPECT_EQ(closing.Row(1), Padded("                Dear Blabby, what can I do? By "));
  EXPECT_EQ(closing.Text(2), "");
  EXPECT_EQ(closing.Text(3), "");
  // A number brings a blank after it, and one before it unless it is negative.
  EXPECT_EQ(closing.Row(6), Padded(" 7  years of age.(I'm -3  now.) My dentist says I have "));
  EXPECT_EQ(closing.Row(7), Padded("w teeth, and I w and w  1  times per day."));
  EXPECT_EQ(closing.Text(15), "have no choice but to w.");
  EXPECT_EQ(closing.Text(16), "");
  EXPECT_EQ(closing.Text(17), "");
  EXPECT_EQ(closing.Text(18), "Press Enter to return to Menu...");
  // The two qqq entries are asked for but must not turn up in the story.
  for (const std::string& row : closing.rows) EXPECT_EQ(row.find("qqq"), std::string::npos);
  EXPECT_EQ(closing.Attr(1, 1), 0x28);
  EXPECT_EQ(closing.Attr(17, 80), 0x28);
  EXPECT_EQ(closing.Attr(25, 1), 0x28);
  EXPECT_EQ(closing.Attr(18, 1), 0x07);
}

}  // namespace
}  // namespace stories
