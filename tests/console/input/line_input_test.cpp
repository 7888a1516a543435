// Line input: the prompt, the read, the refusal with its messages and re-prompt, the break
// and the end of input, and the byte streams of redirected input and output.
#include "input/line_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "support/recording_screen_output.hpp"
#include "support/scripted_key_source.hpp"

namespace console {
namespace {

using support::RowTrimmed;
using support::ScriptedKeySource;

constexpr KeyEvent kEnter{13};
constexpr KeyEvent kHome{kKeyHome};
constexpr KeyEvent kRight{kKeyRight};

// A test first scripts its keys, then calls Read, and afterwards looks at the variables and the
// screen rows. The default screen is only 40 columns wide, so short texts are enough to reach the
// wrap cases.
class LineInputTest : public ::testing::Test {
 protected:
  explicit LineInputTest(TextScreen::Start start = {.width = 40, .row = 3, .column = 1})
      : screen(output, start) {}

  // Keyboard or redirected input is chosen by the caller, while redirected output follows from how
  // the screen was started. The fields hold on to the test's variables, so the results are read
  // from those variables after the call.
  void Read(std::string_view prompt, InputOptions options, std::vector<InputField> fields,
            bool input_is_keyboard = true) {
    ReadLine(screen, keys, Connection::Decide(input_is_keyboard, !screen.Redirected(), false),
             prompt, options, fields);
  }

  std::string Row(int row) const { return RowTrimmed(screen, row); }

  void ExpectCursor(int row, int column) const {
    EXPECT_EQ(screen.CursorRow(), row);
    EXPECT_EQ(screen.CursorColumn(), column);
  }

  // The screen is given output in the constructor, so output stays declared before it: members are
  // built in this order and destroyed in reverse.
  support::RecordingScreenOutput output;
  TextScreen screen;
  ScriptedKeySource keys;
};

TEST_F(LineInputTest, EmptyPromptShowsQuestionMarkAndTheEntry) {
  std::string name;
  keys.Type("Tom");
  keys.Key(kEnter);
  Read("", NoOptions, {name});
  EXPECT_EQ(name, "Tom");
  EXPECT_EQ(Row(3), "? Tom");
  ExpectCursor(4, 1);
}

// The hook runs at each wait for a key, so one Enter gives exactly one place. "Press Enter" fills
// columns 1 to 11 and NoQuestionMark adds nothing, which puts the cursor at column 12. The empty
// line replaces the old text instead of keeping it.
TEST_F(LineInputTest, EditingStartsRightAfterThePrompt) {
  std::vector<std::pair<int, int>> places;
  keys.on_wait = [&] { places.emplace_back(screen.CursorRow(), screen.CursorColumn()); };
  std::string reply = "old";
  keys.Key(kEnter);
  Read("Press Enter", NoQuestionMark, {reply});
  EXPECT_EQ(reply, "");
  EXPECT_EQ(Row(3), "Press Enter");
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0], std::make_pair(3, 12));
}

// Both variables start away from zero, so a read that stored nothing would fail here.
TEST_F(LineInputTest, EmptyLineGivesZeroForANumber) {
  std::int16_t number = 5;
  float real = 2.5f;
  keys.Key(kEnter);
  Read("", NoOptions, {number});
  keys.Key(kEnter);
  Read("", NoOptions, {real});
  EXPECT_EQ(number, 0);
  EXPECT_EQ(real, 0.0f);
}

// After 29 dots 11 columns are left on row 3. They take "Give me a n", and the rest of the prompt,
// the question mark and the entry go on in row 4.
TEST_F(LineInputTest, PromptWrapsFromTheCursorWithoutMovingToAFreshRow) {
  for (char c : std::string(29, '.')) screen.PutChar(static_cast<std::uint8_t>(c));
  std::string noun;
  keys.Type("cat");
  keys.Key(kEnter);
  Read("Give me a noun", NoOptions, {noun});
  EXPECT_EQ(Row(3), std::string(29, '.') + "Give me a n");
  EXPECT_EQ(Row(4), "oun? cat");
}

// Row 3 is full once the blank after the question mark is written; Row trims that blank, so only
// 39 characters are compared. The entry starts in column 1 of row 4, and Enter then moves to row
// 5.
TEST_F(LineInputTest, PromptEndingInTheLastColumnStartsTheEntryOnTheNextRow) {
  for (char c : std::string(28, '.')) screen.PutChar(static_cast<std::uint8_t>(c));
  std::string word;
  keys.Type("dog");
  keys.Key(kEnter);
  Read("Your word:", NoOptions, {word});  // 28 + 10 + 2 = 40 columns
  EXPECT_EQ(Row(3), std::string(28, '.') + "Your word:?");
  EXPECT_EQ(Row(4), "dog");
  EXPECT_EQ(word, "dog");
  ExpectCursor(5, 1);
}

TEST_F(LineInputTest, RefusedEntryLeavesTheRedoRowsAndPromptsAgain) {
  std::int16_t number = 7;
  keys.Type("abc");
  keys.Key(kEnter);
  std::vector<std::int16_t> seen;
  std::vector<std::pair<int, int>> places;
  // The hook is set before Read, since no key is taken until then. It runs once for each key: four
  // times for "abc" and Enter, three times for "12" and Enter, hence the seven old values below.
  keys.on_wait = [&] {
    seen.push_back(number);
    places.emplace_back(screen.CursorRow(), screen.CursorColumn());
  };
  keys.Type("12");
  keys.Key(kEnter);
  Read("", NoOptions, {number});
  EXPECT_EQ(Row(3), "? abc");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "Redo from start");
  EXPECT_EQ(Row(6), "? 12");
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(number, 12);
  // While the second line was typed the variable still held its old value.
  EXPECT_EQ(seen, (std::vector<std::int16_t>{7, 7, 7, 7, 7, 7, 7}));
  // Index 4 is the fifth wait, the first one after the refusal: row 6, just behind the two columns
  // of the new "? ".
  EXPECT_EQ(places[4], std::make_pair(6, 3));
}

// 40000 is above 32767, the largest 16-bit value. The extra message takes row 5, so the redo line
// and the new prompt each stand one row lower than after "abc".
TEST_F(LineInputTest, OverflowIsNamedBeforeRedo) {
  std::int16_t number = 0;
  keys.Type("40000");
  keys.Key(kEnter);
  keys.Type("7");
  keys.Key(kEnter);
  Read("", NoOptions, {number});
  EXPECT_EQ(Row(3), "? 40000");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "Overflow");
  EXPECT_EQ(Row(6), "Redo from start");
  EXPECT_EQ(Row(7), "? 7");
  EXPECT_EQ(number, 7);
}

// Unlike "abc", which gets the redo line alone, "1.5%" is first named as a type mismatch. The
// whole prompt with its question mark comes again after it.
TEST_F(LineInputTest, TypeMismatchIsNamedBeforeRedo) {
  std::int16_t number = 0;
  keys.Type("1.5%");
  keys.Key(kEnter);
  keys.Type("3");
  keys.Key(kEnter);
  Read("Count", NoOptions, {number});
  EXPECT_EQ(Row(3), "Count? 1.5%");
  EXPECT_EQ(Row(5), "Type mismatch");
  EXPECT_EQ(Row(6), "Redo from start");
  EXPECT_EQ(Row(7), "Count? 3");
}

// Enter ends no line under StayOnLine, so the blank row of a normal refusal is absent: the message
// starts on row 4, not on row 5.
TEST_F(LineInputTest, StayOnLineRefusalFollowsTheEntryRowDirectly) {
  std::int16_t number = 0;
  keys.Type("abc");
  keys.Key(kEnter);
  keys.Type("5");
  keys.Key(kEnter);
  Read("", StayOnLine, {number});
  EXPECT_EQ(Row(3), "? abc");
  EXPECT_EQ(Row(4), "Redo from start");
  EXPECT_EQ(Row(5), "? 5");
  ExpectCursor(5, 4);  // the accepted line is not ended
}

// The prompt leaves 38 columns on row 3, so 7 of the 45 letters wrap to row 4. Home and Right
// bring the cursor back to row 3, and Enter goes to the start of row 4, on top of the wrapped
// letters. The text is still stored whole, wherever the cursor stood.
TEST_F(LineInputTest, EnterInsideAWrappedLineEndsTheRowTheCursorStoodOn) {
  std::string text;
  const std::string entry(45, 'w');
  keys.Type(entry);
  keys.Keys({kHome, kRight, kEnter});
  Read("", NoOptions, {text});
  EXPECT_EQ(text, entry);
  EXPECT_EQ(Row(4), std::string(7, 'w'));
  ExpectCursor(4, 1);
}

// The quotes keep the first comma inside the text and are not stored themselves; the other two
// commas part the fields. The blanks before the numbers do no harm.
TEST_F(LineInputTest, SeveralFieldsAreStoredInOrder) {
  std::string name;
  std::int16_t age = 0;
  float height = 0;
  keys.TypeAhead("\"Smith, John\", 42, 1.5");
  keys.Key(kEnter);
  Read("", NoOptions, {name, age, height});
  EXPECT_EQ(name, "Smith, John");
  EXPECT_EQ(age, 42);
  EXPECT_EQ(height, 1.5f);
}

// Without quotes the comma parts the line into two fields, one more than there are variables, so
// the line is refused as a whole rather than cut at the comma.
TEST_F(LineInputTest, ACommaInAnUnquotedTextIsRefused) {
  std::string name = "before";
  keys.TypeAhead("Smith, John");
  keys.Key(kEnter);
  keys.TypeAhead("Smith");
  keys.Key(kEnter);
  std::vector<std::string> seen;
  keys.on_wait = [&] { seen.push_back(name); };
  Read("", NoOptions, {name});
  EXPECT_EQ(Row(5), "Redo from start");
  EXPECT_EQ(name, "Smith");
  EXPECT_EQ(seen.front(), "before");
}

// Home puts the cursor on column 3 before the break. It must end on column 6, behind "? 123", and
// still on row 3, since a break ends no line.
TEST_F(LineInputTest, CtrlCBreaksWithTheCursorAtTheEndAndNothingStored) {
  std::int16_t number = 9;
  keys.Type("123");
  keys.Keys({kHome, KeyEvent{3}});
  EXPECT_THROW(Read("", NoOptions, {number}), UserBreak);
  EXPECT_EQ(number, 9);
  EXPECT_EQ(Row(3), "? 123");
  ExpectCursor(3, 6);
}

TEST_F(LineInputTest, EndOfInputStopsTheReadWithNothingStored) {
  std::int16_t number = 9;
  keys.Type("abc");
  keys.Key(kEnter);  // refused
  keys.Type("12");   // and the stream ends before Enter
  // A try block is used rather than EXPECT_THROW because the error code has to be checked too.
  // Neither the refused "abc" nor the unfinished "12" may reach the variable.
  try {
    Read("", NoOptions, {number}, false);
    FAIL() << "the read must not end without a line";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, kInputPastEndOfFile);
  }
  EXPECT_EQ(number, 9);
}

// Redirected standard input: every byte is the key of its character code, all typed ahead.
class RedirectedInputTest : public LineInputTest {
 protected:
  // Each call adds its bytes and reads one line, so the bytes must contain a carriage return or
  // the read runs into the end of input.
  std::string ReadText(std::string_view bytes) {
    keys.TypeAhead(bytes);
    std::string text;
    Read("", NoOptions, {text}, false);
    return text;
  }
};

TEST_F(RedirectedInputTest, BytesActAsTheirKeys) {
  // The literal is split after \x08 because a following "e" would be taken as another hex digit.
  EXPECT_EQ(ReadText("ab\ncd\x08"
                     "e\r"),
            "abce");                      // 10 ignored, 8 deletes
  EXPECT_EQ(ReadText("xy\x1bz\r"), "z");  // 27 clears
  // The tab gives 7 blanks: it goes from position 1 to position 8 counted from the start of the
  // entry, not from the screen edge. Codes 1 and 127 are entered as characters.
  EXPECT_EQ(ReadText("\x01\t!\x7f\r"), "\x01       !\x7f");
  // Without the switch to insert mode the X would overwrite the "a" and give "Xbc".
  EXPECT_EQ(ReadText("abc\x0b\x12X\r"), "Xabc");  // Ctrl+K home, Ctrl+R insert
}

// The carriage return ends the first line, and its line feed is left over as the first key of the
// second read. It is ignored there, so no empty line comes between the names.
TEST_F(RedirectedInputTest, LinesEndedWithCarriageReturnAndLineFeed) {
  keys.TypeAhead("Tom\r\nAnn\r\n");
  std::string first;
  std::string second;
  Read("", NoOptions, {first}, false);
  Read("", NoOptions, {second}, false);
  EXPECT_EQ(first, "Tom");
  EXPECT_EQ(second, "Ann");
  EXPECT_EQ(Row(3), "? Tom");
  EXPECT_EQ(Row(4), "? Ann");
}

// The 100 letters fall into 38 beside the prompt, 40 on the next row and 22 on the last.
TEST_F(RedirectedInputTest, LongTypedAheadLineIsShownWhole) {
  const std::string entry(100, 'r');
  EXPECT_EQ(ReadText(entry + "\r"), entry);
  EXPECT_EQ(Row(3), "? " + entry.substr(0, 38));
  EXPECT_EQ(Row(4), entry.substr(38, 40));
  EXPECT_EQ(Row(5), entry.substr(78));
}

// Redirected standard output: prompts, messages and line ends go to the output; the echo
// goes to the screen cells only, and the line reaches the output once at Enter.
class RedirectedOutputTest : public LineInputTest {
 protected:
  // The redirected flag of the screen is what makes Read treat the output as redirected.
  RedirectedOutputTest()
      : LineInputTest({.width = 80, .row = 3, .column = 1, .redirected = true}) {}
};

TEST_F(RedirectedOutputTest, PromptLineAndLineEnd) {
  std::string name;
  keys.Type("Tom");
  keys.Key(kEnter);
  Read("Name", NoOptions, {name});
  EXPECT_EQ(output.redirected, "Name? Tom\r\n");
  EXPECT_EQ(name, "Tom");
  // The echo stood on the screen, and the line end went there too.
  EXPECT_EQ(Row(3), "Tom");
  ExpectCursor(4, 1);
}

// Home and two Rights leave the cursor before "c". Enter writes the rest from there, "cdef", and
// then the whole line "abcdef"; the stored text is not doubled.
TEST_F(RedirectedOutputTest, EnterInsideTheLineWritesTheRestFirst) {
  std::string text;
  keys.Type("abcdef");
  keys.Keys({kHome, kRight, kRight, kEnter});
  Read("", NoOptions, {text});
  EXPECT_EQ(output.redirected, "? cdefabcdef\r\n");
  EXPECT_EQ(text, "abcdef");
}

// In the output each refusal has the line end of the entry, an empty line and then its messages.
// On the screen the three entries stand on rows 3, 4 and 5 without gaps.
TEST_F(RedirectedOutputTest, RefusalMessagesGoToTheOutput) {
  std::int16_t number = 0;
  keys.Type("40000");
  keys.Key(kEnter);
  keys.Type("abc");
  keys.Key(kEnter);
  keys.Type("1");
  keys.Key(kEnter);
  Read("", NoOptions, {number});
  EXPECT_EQ(output.redirected,
            "? 40000\r\n\r\nOverflow\r\nRedo from start\r\n"
            "? abc\r\n\r\nRedo from start\r\n"
            "? 1\r\n");
  EXPECT_EQ(number, 1);
  // Only the echo and the line ends of the entries reached the screen.
  EXPECT_EQ(Row(3), "40000");
  EXPECT_EQ(Row(4), "abc");
  EXPECT_EQ(Row(5), "1");
}

TEST_F(RedirectedOutputTest, StayOnLineWritesNoLineEnd) {
  std::string text;
  keys.Type("ok");
  keys.Key(kEnter);
  Read("", StayOnLine | NoQuestionMark, {text});
  EXPECT_EQ(output.redirected, "ok");
  ExpectCursor(3, 3);
}

// The version is taken before the read and must be the same after it, through a refusal and an
// accepted line, so the echo too stays off the screen here.
TEST_F(RedirectedOutputTest, WithRedirectedInputTooNothingReachesTheScreen) {
  const unsigned long version = screen.Version();
  std::int16_t number = 0;
  keys.TypeAhead("x\r12\r");
  Read("N", NoOptions, {number}, false);
  EXPECT_EQ(output.redirected, "N? x\r\n\r\nRedo from start\r\nN? 12\r\n");
  EXPECT_EQ(number, 12);
  EXPECT_EQ(screen.Version(), version);
  EXPECT_EQ(Row(3), "");
}

}  // namespace
}  // namespace console
