// Quiz files: every kind of mistake reported at its place, and what a good file gives: its
// statements as the quiz runner plays them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz_file.hpp"
#include "run_quiz.hpp"
#include "support/kept_transcript.hpp"
#include "support/recording_console.hpp"

namespace quiz {
namespace {

// A small good quiz that the broken ones of the table change.
const std::string kOpening =
    "title: Tiny\n"
    "opening:\n"
    "{ask name: \"Name? \"}\n";
const std::string kQuestion =
    "question: Which one is a pronoun?\n"
    "option: 1. she\n"
    "option: 2. run\n"
    "answer: 1\n";

// One row of the table: a quiz text with a mistake in it and the message it must give. The text is
// passed to the parser as a string, so no file is read.
struct BrokenCase {
  // Also the last part of the test's name, so it must be unique in the table and hold only
  // characters that GoogleTest accepts there: letters and digits, no blanks or dashes.
  const char* name;
  std::string text;
  std::string expected;  // the first problem, as check prints it for the file "q.quiz"
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BrokenCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

// Holds no state of its own: it only ties the test body below to the rows of the table, which
// reach it through GetParam().
class BrokenQuiz : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each row. Only the first problem is compared, so a row may cause further problems
// later in its text without failing.
TEST_P(BrokenQuiz, ReportsTheProblemAtItsPlace) {
  const QuizFile file = ParseQuizFile(GetParam().text);
  // Has to stop the test rather than just record a failure, since front() on an empty vector is
  // undefined.
  ASSERT_FALSE(file.problems.empty());
  // "q.quiz" is only the label put before the line and column; every expected message in the table
  // starts with it.
  EXPECT_EQ(text_file::FormatProblem("q.quiz", file.problems.front()), GetParam().expected);
  EXPECT_TRUE(file.script.questions.empty()) << "a file with problems gives nothing to play";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenQuiz,
    ::testing::Values(
        BrokenCase{"NoTitle", "opening:\n|hi\n" + kQuestion,
                   "q.quiz:1:1: the quiz has no \"title:\" line"},
        BrokenCase{"NoQuestion", kOpening,
                   "q.quiz:3:1: the quiz has no question; a "
                   "\"question:\" line starts one"},
        BrokenCase{"OneOption", kOpening + "question: Q?\noption: 1. she\nanswer: 1\n",
                   "q.quiz:4:1: a question has two options or more; \"option:\" lines follow it"},
        BrokenCase{"NoAnswer", kOpening + "question: Q?\noption: a\noption: b\n",
                   "q.quiz:4:1: the question has no \"answer:\" line"},
        BrokenCase{"AnswerOutOfRange", kOpening + "question: Q?\noption: a\noption: b\nanswer: 3\n",
                   "q.quiz:7:9: the answer is the number of one of the question's 2 options"},
        BrokenCase{"AnswerNotANumber",
                   kOpening + "question: Q?\noption: a\noption: b\nanswer: she\n",
                   "q.quiz:7:9: the answer is the number of the right option: 1, 2, 3 ..."},
        BrokenCase{"MelodyThatDoesNotPlay", kOpening + kQuestion + "melody: l8 B-EF2X\n",
                   "q.quiz:8:17: \"X\" is not a melody command; the commands are the notes A to "
                   "G, N, O, <, >, L, T, P and M"},
        BrokenCase{"MelodyWithAModeLetterAlone", kOpening + kQuestion + "melody: l8 C M\n",
                   "q.quiz:8:14: \"M\" at the end: L, N, S, F or B follows it"},
        BrokenCase{"MelodyOctaveOutOfRange", kOpening + kQuestion + "melody: O7 C\n",
                   "q.quiz:8:10: octave 7: an octave is 0 to 6"},
        BrokenCase{"MelodyTempoAboveItsRange", kOpening + kQuestion + "melody: T300 C\n",
                   "q.quiz:8:10: tempo 300: a tempo is 32 to 255"},
        BrokenCase{"MelodyTempoBelowItsRange", kOpening + kQuestion + "melody: T31 C\n",
                   "q.quiz:8:10: tempo 31: a tempo is 32 to 255"},
        BrokenCase{"MelodyLengthOutOfRange", kOpening + kQuestion + "melody: C L65 D\n",
                   "q.quiz:8:12: length 65: a length is 1 to 64"},
        BrokenCase{"MelodyOctaveWithoutItsNumber", kOpening + kQuestion + "melody: C O\n",
                   "q.quiz:8:11: \"O\" without its number: an octave is 0 to 6"},
        BrokenCase{"UnclosedQuote", "title: \"The School Play\nopening:\n|hi\n" + kQuestion,
                   "q.quiz:1:8: a quote that is not closed on its line"},
        BrokenCase{
            "UnclosedQuoteOfAStep",
            "title: T\nopening:\n{ask name: \"What is your name? }\n|Hi {name}\n" + kQuestion,
            "q.quiz:3:12: a quote that is not closed on its line"},
        BrokenCase{"UnclosedStep", kOpening + kQuestion + "right:\n{clear screen\n",
                   "q.quiz:9:1: a \"{\" that is not closed on its line; a step ends with }"},
        BrokenCase{"SettingTwoEditsAway", kOpening + kQuestion + "optoin: 3. walk\n",
                   "q.quiz:8:1: unknown setting \"optoin:\"; did you mean \"option:\"?"},
        BrokenCase{"StepMisspelt", kOpening + kQuestion + "right:\n{clear scren}\n",
                   "q.quiz:9:1: unknown step {clear scren}; did you mean {clear screen}?"},
        BrokenCase{"StepWithAValueMisspelt",
                   kOpening + kQuestion + "right:\n{colurs: red on blue}\n",
                   "q.quiz:9:1: unknown step {colurs: red on blue}; did you mean {colors: ...}?"},
        BrokenCase{"NameBeforeItIsAsked", "title: T\nopening:\n|Hi {name}\n" + kQuestion,
                   "q.quiz:3:5: {name} before the name is asked for; an {ask name: \"...\"} step "
                   "in the opening comes first"},
        BrokenCase{"UnknownBraces", kOpening + kQuestion + "right:\n|Yes {nmae}\n",
                   "q.quiz:9:6: {nmae} is not known in a line of text; {name} is the player's "
                   "name and {>} goes on in the next print zone"},
        BrokenCase{"UnknownStep", kOpening + kQuestion + "right:\n{beep}\n",
                   "q.quiz:9:1: unknown step {beep}; the steps are {clear screen}, {colors: "
                   "...}, {width: 40}, {ask name: \"...\"}, {press enter: \"...\"} and {|}"},
        BrokenCase{"LineOutsideASection", "title: T\n|hi\n" + kQuestion,
                   "q.quiz:2:1: a line of text outside the opening, the right and wrong answers "
                   "and the ending; an \"opening:\", \"right:\", \"wrong:\" or \"ending:\" line "
                   "comes first"},
        BrokenCase{"OptionWithoutQuestion", kOpening + "option: a\n" + kQuestion,
                   "q.quiz:4:1: an option belongs to a question; a \"question:\" line comes "
                   "first"},
        BrokenCase{"QuestionAfterTheEnding", kOpening + kQuestion + "ending:\n|bye\n" + kQuestion,
                   "q.quiz:10:1: a question after the ending; the ending comes last"},
        BrokenCase{"BadColours", kOpening + "{colors: pink on black}\n" + kQuestion,
                   "q.quiz:4:10: unknown colour \"pink\"; use black, blue, green, cyan, red, "
                   "magenta, brown, light grey, dark grey, light blue, light green, light cyan, "
                   "light red, light magenta, yellow, white or 0 to 15"},
        BrokenCase{"BadBackgroundColour", kOpening + "{colors: yellow on yelow}\n" + kQuestion,
                   "q.quiz:4:20: unknown colour \"yelow\"; use black, blue, green, cyan, red, "
                   "magenta, brown, light grey, dark grey, light blue, light green, light cyan, "
                   "light red, light magenta, yellow, white or 0 to 15"},
        BrokenCase{"BadWidth", kOpening + "{width: 60}\n" + kQuestion,
                   "q.quiz:4:9: the width is 40 or 80 columns"},
        BrokenCase{"ClearNeitherBeforeNorAfter", kOpening + kQuestion + "clear: sometimes\n",
                   "q.quiz:8:8: write \"clear: before the beeps\" or \"clear: after the beeps\""},
        BrokenCase{"UnknownSetting", kOpening + "teacher: Ms Row\n" + kQuestion,
                   "q.quiz:4:1: unknown setting \"teacher:\"; the settings are title, melody, "
                   "opening, question, instruction, option, answer, clear, right, wrong and "
                   "ending"},
        BrokenCase{"CurlyQuote", kOpening + kQuestion + "right:\n|\xE2\x80\x9CYes\xE2\x80\x9D\n",
                   "q.quiz:9:2: the screen cannot show '\xE2\x80\x9C' (U+201C)"}),
    [](const auto& test) { return std::string(test.param.name); });

// A step whose brace is not closed is the one problem told: the name it would ask for counts
// as asked, so its uses below say nothing more.
TEST(QuizFile, AnUnclosedStepIsTheOneProblemOfItsLine) {
  const QuizFile file =
      ParseQuizFile("title: T\nopening:\n{ask name: \"Name? \"\n|Hi {name}\n" + kQuestion +
                    "right:\n|Yes {name}\nwrong:\n|No {name}\nending:\n|Bye {name}\n");
  // Collecting every message, not just the first, makes a surplus problem fail the test and show
  // its text.
  std::vector<std::string> said;
  for (const text_file::Problem& problem : file.problems) {
    said.push_back(text_file::FormatProblem("q.quiz", problem));
  }
  // Comparing whole vectors checks the count and the wording at once.
  EXPECT_EQ(said, std::vector<std::string>{
                      "q.quiz:3:1: a \"{\" that is not closed on its line; a step ends with }"});
}

// A line of text wider than the screen where it is printed is a warning, and the quiz plays:
// its own text counts, not the name its braces put in, nor blanks at its end.
TEST(QuizFile, ALineWiderThanItsScreenIsAWarning) {
  // Exactly the width that {width: 40} sets, so one more character of a line's own text is too
  // wide.
  const std::string forty(40, 'x');
  const QuizFile file = ParseQuizFile(kOpening + "{width: 40}\n|" + forty + "{name}\n|" + forty +
                                      "   \n|" + forty + "{>}!\n" + kQuestion);
  EXPECT_TRUE(file.problems.empty());
  ASSERT_EQ(file.warnings.size(), 1u);
  // The column is that of the first character that does not fit: "|" is column 1, the forty
  // characters are 2 to 41, {>} is 42 to 44 and "!" is 45.
  EXPECT_EQ(text_file::FormatWarning("q.quiz", file.warnings[0]),
            "q.quiz:7:45: warning: the line is 41 characters wide without what its braces put "
            "in, wider than the 40 columns of the screen it is printed on");
  // A warning leaves the script filled, unlike a problem, which empties it.
  EXPECT_FALSE(file.script.questions.empty());
}

// A good quiz plays as the file says: its opening, each question's display, read and answers,
// and the ending, then the end of the program.
TEST(QuizFile, PlaysItsOpeningQuestionsAndEnding) {
  const QuizFile file = ParseQuizFile(
      "title: Pronouns\n"
      "melody: l16 C\n"
      "opening:\n"
      "{width: 40}\n"
      "{ask name: \"Name? \"}\n"
      "|Hello {name}!\n"
      "question: \"Which one is a pronoun? \"\n"
      "instruction: Type 1 or 2.\n"
      "option: 1. she\n"
      "option: 2. run\n"
      "answer: 1\n"
      "clear: before the beeps\n"
      "right:\n"
      "|Right {>}{name}\n"
      "{|}\n"
      "wrong:\n"
      "|She stands for a noun.\n"
      "ending:\n"
      "{colors: yellow on 9}\n"
      "{press enter: \"Bye...\"}\n");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("q", file.problems.front());
  EXPECT_EQ(file.title, "Pronouns");
  // The replies in the order the quiz reads them: the name, a wrong answer, the right one, and an
  // empty line for the press enter step of the ending. A further read in the script needs a
  // further reply here.
  support::RecordingConsole out({"Ann", "2", "1", ""});
  // The end of the program arrives as an exception, so a plain return from RunQuiz fails here. The
  // console is declared outside the call and still holds its transcript afterwards.
  EXPECT_THROW(RunQuiz(file.script, out), support::ProgramEnded);
  // The opening, the display, a wrong answer, the display again, the right one and the ending.
  support::ExpectTranscript("quiz-file-pronouns.transcript", out.Transcript());
}

// What a quiz says where it stands before the text it quotes: quotes without a blank inside
// them are part of the text, and a prompt's quotes come off.
TEST(QuizFile, QuotesKeepTheBlanksInside) {
  // The two settings differ in their quotes: the question's enclose "Which?" with no blank, the
  // instruction's have a blank at each end.
  const QuizFile file = ParseQuizFile(kOpening +
                                      "question: \"Which?\"\ninstruction: \" 1 or 2 \"\n"
                                      "option: a\noption: b\nanswer: 2\n");
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("q", file.problems.front());
  // Guards the questions[0] reads below, and shows that the quoted text did not start a second
  // question.
  ASSERT_EQ(file.script.questions.size(), 1u);
  EXPECT_EQ(file.script.questions[0].question, "\"Which?\"");
  // The quotes are gone but both blanks remain, so quoting is how a file keeps blanks at the ends
  // of a value.
  EXPECT_EQ(file.script.questions[0].instruction, " 1 or 2 ");
  // The number as written after "answer:", counted from 1 and not an index from 0. A small whole
  // number is exact in a float, so plain equality is enough.
  EXPECT_EQ(file.script.questions[0].right_answer, 2.0f);
  EXPECT_EQ(file.script.wrong_tune, "l8 B-EF2C");  // the quiz's own melody when none is given
}

}  // namespace
}  // namespace quiz
