// The quiz's screen as the model holds it while the quiz waits at its reads: rows, cursor and
// colours, worked out by hand from the screen rules at width 40.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/silent_tunes.hpp"
#include "screen/text_screen.hpp"
#include "support/gramlet.hpp"
#include "testing/scripted_run.hpp"

namespace quiz_test {
namespace {

constexpr std::uint8_t kCyanOnBlack = 0x03;
constexpr std::uint8_t kGreenOnBlue = 0x12;
constexpr std::uint8_t kGreyOnBlack = 0x07;

struct Snapshot {
  int width = 0;
  int row = 0;
  int column = 0;
  std::vector<std::string> rows;  // rows 1 to 25, trailing blanks removed
  std::vector<std::vector<std::uint8_t>> attributes;

  const std::string& Row(int r) const { return rows[r - 1]; }
  std::uint8_t Attribute(int r, int c) const { return attributes[r - 1][c - 1]; }
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const console::TextScreen& screen) {
  Snapshot shot;
  shot.width = screen.Width();
  shot.row = screen.CursorRow();
  shot.column = screen.CursorColumn();
  for (int r = 1; r <= console::TextScreen::kRows; ++r) {
    std::string text = console::ScreenRow(screen, r);
    text.erase(text.find_last_not_of(' ') + 1);
    shot.rows.push_back(text);
    std::vector<std::uint8_t> row_attributes;
    for (int c = 1; c <= screen.Width(); ++c) row_attributes.push_back(screen.At(r, c).attribute);
    shot.attributes.push_back(row_attributes);
  }
  return shot;
}

// The screens at every key wait of a run, a repeated wait with an unchanged screen counted once.
std::vector<Snapshot> KeyWaits(std::string input) {
  std::vector<Snapshot> waits;
  console::ScriptedRun run;
  run.tunes = console::WithSilentTunes;
  run.input = std::move(input);
  run.on_key_wait = [&waits](const console::TextScreen& screen) {
    Snapshot shot = Take(screen);
    if (waits.empty() || !(waits.back() == shot)) waits.push_back(std::move(shot));
  };
  const auto result = console::RunScripted(quiz::kProgramName, quiz::Quiz, run);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.error_code, 0);
  return waits;
}

// The waits at the start of an answer read: "? " with nothing typed yet.
std::vector<Snapshot> AnswerPrompts(const std::vector<Snapshot>& waits) {
  std::vector<Snapshot> prompts;
  for (const Snapshot& shot : waits) {
    if (shot.column == 3 && shot.Row(shot.row) == "?") prompts.push_back(shot);
  }
  return prompts;
}

const Snapshot* FinalPrompt(const std::vector<Snapshot>& waits) {
  for (const Snapshot& shot : waits) {
    if (shot.column == 27 && shot.Row(shot.row) == "Press Enter to continue...") return &shot;
  }
  return nullptr;
}

std::string Zone(const std::string& text) {
  return std::string(14, ' ') + text;
}

void ExpectRows(const Snapshot& shot, int first_row, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int r = first_row + static_cast<int>(i);
    EXPECT_EQ(shot.Row(r), expected[i]) << "row " << r;
  }
}

void ExpectAttribute(const Snapshot& shot, int first_row, int last_row, std::uint8_t attribute) {
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = 1; c <= shot.width; ++c) {
      ASSERT_EQ(shot.Attribute(r, c), attribute) << "row " << r << ", column " << c;
    }
  }
}

const std::vector<std::string> kOptions = {Zone("1. Fast"), Zone("2. Tree"), Zone("3. Run"),
                                           Zone("4. Swiftly")};

// The instruction line fills row 10 and its 41st character, a blank, wraps onto row 11, so the
// empty line after it is row 12 and the options begin on row 13, at column 15.
TEST(QuizScreen, NounQuestionWithOptionsInTheSecondZone) {
  const auto prompts = AnswerPrompts(KeyWaits("Ann\r2\r3\r4\r1\r\r"));
  ASSERT_EQ(prompts.size(), 4u);
  const Snapshot& shot = prompts[0];
  EXPECT_EQ(shot.width, 40);
  EXPECT_EQ(shot.row, 18);
  ExpectRows(shot, 1,
             {"", "What is your name? Ann", "", "This will help you identify",
              "certain parts of speech...Ann", "", "", "", "Which of these is a noun?",
              "Type in 1, 2, 3 or 4.", "", ""});
  ExpectRows(shot, 13, kOptions);
  ExpectRows(shot, 17, {"", "?", "", "", "", "", "", "", ""});
  ExpectAttribute(shot, 1, 25, kCyanOnBlack);
}

// A refused entry stays on the screen; the new "? " comes under "Redo from start", below the
// same question display.
TEST(QuizScreen, RefusedEntryIsAskedForAgainBelowTheQuestion) {
  const auto prompts = AnswerPrompts(KeyWaits("Ann\rTree\r2\r3\r4\r1\r\r"));
  ASSERT_EQ(prompts.size(), 5u);
  const Snapshot& shot = prompts[1];
  EXPECT_EQ(shot.row, 21);
  ExpectRows(shot, 9, {"Which of these is a noun?", "Type in 1, 2, 3 or 4.", "", ""});
  ExpectRows(shot, 13, kOptions);
  ExpectRows(shot, 17, {"", "? Tree", "", "Redo from start", "?"});
}

// The verb explanation is exactly 40 characters: the next line follows on the next row. The
// repeated question stands below the explanation, without a clear in between.
TEST(QuizScreen, VerbExplanationStaysAboveTheRepeatedQuestion) {
  const auto prompts = AnswerPrompts(KeyWaits("Ann\r2\r1\r3\r4\r1\r\r"));
  ASSERT_EQ(prompts.size(), 5u);
  const Snapshot& shot = prompts[2];
  EXPECT_EQ(shot.row, 16);
  ExpectRows(shot, 1,
             {"Sorry, incorrect", "", "A verb is an 'action' word...walk, jump,",
              "smile, etc. Have to try again Ann...", "", "", "Which one is a verb?",
              "Type in 1,2,3 or 4.", "", ""});
  ExpectRows(shot, 11, kOptions);
  ExpectRows(shot, 15, {"", "?"});
}

TEST(QuizScreen, LongNameMovesBelowItsLeadIn) {
  const auto prompts = AnswerPrompts(KeyWaits("Christopher Lee\r2\r3\r4\r1\r\r"));
  ASSERT_EQ(prompts.size(), 4u);
  const Snapshot& shot = prompts[0];
  EXPECT_EQ(shot.row, 19);
  ExpectRows(shot, 4,
             {"This will help you identify", "certain parts of speech...", "Christopher Lee", "",
              "", "", "Which of these is a noun?", "Type in 1, 2, 3 or 4.", "", ""});
  ExpectRows(shot, 14, kOptions);
  ExpectRows(shot, 18, {"", "?"});
}

// "Bye! Ann" ends in column 22; the 55 blanks start on row 9 and wrap into row 10, so the
// eight empty lines bring the cursor to row 19. They write no cells, so the green on blue set
// before them shows nowhere; the prompt is grey on black.
TEST(QuizScreen, FarewellWrapsAndKeepsItsColours) {
  const auto waits = KeyWaits("Ann\r2\r3\r4\r1\r\r");
  const Snapshot* shot = FinalPrompt(waits);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->row, 19);
  ExpectRows(*shot, 1,
             {"Well, you've completed this",
              "little quiz, now you're ready",
              "to play the game. Have fun! Ann...",
              "",
              "",
              "",
              "",
              Zone("Bye! Ann"),
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "",
              "Press Enter to continue...",
              "",
              "",
              "",
              "",
              "",
              ""});
  ExpectAttribute(*shot, 1, 18, kCyanOnBlack);
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(shot->Attribute(19, c), kGreyOnBlack) << c;
  for (int c = 27; c <= 40; ++c) EXPECT_EQ(shot->Attribute(19, c), kCyanOnBlack) << c;
  ExpectAttribute(*shot, 20, 25, kCyanOnBlack);
}

// With a name of the longest length a read takes (255), the farewell reaches the bottom of the
// window: the line end after the 55 blanks scrolls in a cyan-on-black row, and each of the
// eight empty lines then scrolls in a green-on-blue one.
TEST(QuizScreen, EmptyLinesAfterTheFarewellScrollInGreenOnBlue) {
  std::string name;
  for (int i = 0; i < 255; ++i) name += static_cast<char>('a' + i % 26);
  const auto waits = KeyWaits(name + "\r2\r3\r4\r1\r\r");
  const Snapshot* shot = FinalPrompt(waits);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->row, 24);
  // Nine scrolls have taken the first nine rows of the ending away.
  ExpectRows(*shot, 1, {name.substr(240) + "...", "", "", "", "", Zone("Bye!")});
  for (int r = 7; r <= 12; ++r) {
    EXPECT_EQ(shot->Row(r), name.substr(40 * (r - 7), 40)) << "row " << r;
  }
  ExpectRows(*shot, 13, {name.substr(240), "", "", ""});
  ExpectRows(*shot, 17, {"", "", "", "", "", "", "", "Press Enter to continue...", ""});
  ExpectAttribute(*shot, 1, 16, kCyanOnBlack);
  ExpectAttribute(*shot, 17, 23, kGreenOnBlue);
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(shot->Attribute(24, c), kGreyOnBlack) << c;
  for (int c = 27; c <= 40; ++c) EXPECT_EQ(shot->Attribute(24, c), kGreenOnBlue) << c;
  ExpectAttribute(*shot, 25, 25, kCyanOnBlack);
}

}  // namespace
}  // namespace quiz_test
