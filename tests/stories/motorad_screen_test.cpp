// The car-for-sale story on the screen: the two lines that never fit one row, a row filled
// exactly, a negative year, and the colours.

#include <gtest/gtest.h>

#include "screen_play.hpp"

namespace stories {
namespace {

using testing::AtPrompt;
using testing::Padded;
using testing::ScreenShot;

// Feeds the entries to one full game and returns the screens it showed, from the 40-column input
// pages to the 80-column story. This story is longer than the 24 rows it scrolls in, so the
// expected row numbers count from what is left after scrolling, and a single extra wrapped line
// shifts everything above the prompt. The colour checks follow 0x5A from the first page to the
// last.
std::vector<ScreenShot> Play(const std::map<std::string, std::string>& entries) {
  return testing::PlayGame("motorad", entries);
}

TEST(MotoradScreen, FirstInputScreenHasTitleEmptyRowAndPrompt) {
  // Copied out, since the list it comes from lasts only for this statement.
  const ScreenShot first = Play({}).front();
  EXPECT_EQ(first.width, 40);
  EXPECT_EQ(first.Text(1), "Car for Sale");
  EXPECT_EQ(first.Text(2), "");
  EXPECT_EQ(first.Text(3), "Give me 10 adjectives...");
  EXPECT_EQ(first.Text(4), "?");
  EXPECT_EQ(first.cursor_row, 4);
  EXPECT_EQ(first.cursor_column, 3);
  EXPECT_EQ(first.Attr(1, 1), 0x5A);
  EXPECT_EQ(first.Attr(25, 40), 0x5A);
}

TEST(MotoradScreen, StoryRowsWithTheDocumentedBreaks) {
  // The 22 letters stand between 22 characters before and 36 after, 80 in all. The other entries
  // are given so that the two broken lines have known lengths.
  const auto shots = Play({
      {"adjective1", "abcdefghijklmnopqrstuv"},  // 22: line 7 fills its row
      {"number1", "5"},
      {"color1", "red"},
      {"color2", "blue"},
      {"color3", "green"},
      {"color4", "white"},
      {"adjective8", "fast"},
      {"adjective9", "cheap"},
      {"adjective10", "rare"},
      {"verb4", "miss"},
      {"year", "-1957"},
  });
  // 26 story rows and the prompt make 27, three more than fit above row 25, so the story's fourth
  // line is on row 1.
  const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
  // 24 lines, two of them on two rows, and the prompt: the first three rows scrolled off.
  EXPECT_EQ(closing.Row(1), Padded("For Sale, -1957  Studebaker."));
  // These rows belong to the story; they are not left over from an earlier page.
  EXPECT_EQ(closing.Text(2), "");
  EXPECT_EQ(closing.Text(3), "");
  EXPECT_EQ(closing.Row(4),
            "This automobile is in abcdefghijklmnopqrstuv condition. I am the original owner,");
  // The full row above is followed directly by this line, without an empty row. The part beginning
  // with " trim." does not fit after these 60 characters and keeps its leading blank on the next
  // row.
  EXPECT_EQ(closing.Row(5), Padded("and have had it for  5  years. It is red and blue with green"));
  EXPECT_EQ(closing.Row(6), Padded(" trim. The interior is white and the upholstery"));
  EXPECT_EQ(closing.Text(7), "is made of w w.");
  EXPECT_EQ(closing.Row(9), Padded("The car has had the w changed every  1  miles, by a"));
  EXPECT_EQ(closing.Row(13), Padded("installed w control. It also sports a V - 1  engine, "));
  EXPECT_EQ(closing.Row(14), Padded("a  1 - speed transmission, and w brakes."));
  EXPECT_EQ(closing.Row(16), Padded("The only reason I'm selling the car is that I'm going to w "));
  // 79 characters with the trailing blank, so "miss" cannot follow on this row.
  EXPECT_EQ(
      closing.Row(20),
      Padded("So, if you're interested in a fast machine, that's really cheap and rare don't "));
  EXPECT_EQ(closing.Row(21), Padded("miss this opportunity!."));
  EXPECT_EQ(closing.Text(22), "");
  EXPECT_EQ(closing.Text(23), "");
  EXPECT_EQ(closing.Text(24), "Press Enter to return to Menu...");
  EXPECT_EQ(closing.Attr(1, 1), 0x5A);
  // The empty row above the prompt still has the story's colours; only the prompt's text changes
  // to 0x07.
  EXPECT_EQ(closing.Attr(23, 1), 0x5A);
  EXPECT_EQ(closing.Attr(24, 1), 0x07);
}

TEST(MotoradScreen, OneMoreCharacterMovesTheRestOfLineSeven) {
  // 23 letters bring the line to 81 characters, one too many.
  const auto shots = Play({{"adjective1", "abcdefghijklmnopqrstuvw"}});
  const ScreenShot& closing = AtPrompt(shots, "Press Enter to return to Menu...");
  // Looked up by its text, because the number of wrapped lines decides how far the story has
  // scrolled. Rows start at 1, so 0 means it was not found, and the next checks depend on a real
  // row.
  const int row = closing.FindRow("This automobile");
  ASSERT_NE(row, 0);
  EXPECT_EQ(closing.Row(row), Padded("This automobile is in abcdefghijklmnopqrstuvw"));
  EXPECT_EQ(closing.Row(row + 1), Padded(" condition. I am the original owner,"));
  EXPECT_TRUE(closing.Row(row + 2).starts_with("and have had it for  1  years."));
}

TEST(MotoradScreen, FirstEnterPromptKeepsTheGameColours) {
  const ScreenShot& prompt = AtPrompt(Play({}), "Please press Enter to let the story begin...");
  EXPECT_EQ(prompt.width, 80);
  EXPECT_EQ(prompt.cursor_row, 1);
  // The prompt is written after the width switch, in colours that the switch did not reset.
  EXPECT_EQ(prompt.Attr(1, 1), 0x5A);
  EXPECT_EQ(prompt.Attr(2, 1), 0x07);   // the width switch blanks rows 1 to 24 in 7 on 0
  EXPECT_EQ(prompt.Attr(25, 1), 0x5A);  // and row 25 in the current colours
}

}  // namespace
}  // namespace stories
