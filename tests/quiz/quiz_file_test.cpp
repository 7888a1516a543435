// Quiz files: every kind of mistake reported at its place, and what a good file gives: its
// statements as the quiz runner plays them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz_file.hpp"
#include "run_quiz.hpp"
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

struct BrokenCase {
  const char* name;
  std::string text;
  std::string expected;  // the first problem, as check prints it for the file "q.quiz"
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BrokenQuiz : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenQuiz, ReportsTheProblemAtItsPlace) {
  const QuizFile file = ParseQuizFile(GetParam().text);
  ASSERT_FALSE(file.problems.empty());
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
                   "q.quiz:8:17: the melody cannot be played from here: \"X\""},
        BrokenCase{"MelodyWithAModeLetterAlone", kOpening + kQuestion + "melody: l8 C M\n",
                   "q.quiz:8:14: the melody cannot be played from here: \"M\""},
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
                   "q.quiz:4:10: unknown colours \"pink on black\"; a foreground is one of the "
                   "sixteen colours by name or 0 to 15, a background one of the first eight by "
                   "name or 0 to 15"},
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
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("q", file.problems.front());
  EXPECT_EQ(file.title, "Pronouns");
  support::RecordingConsole out({"Ann", "2", "1", ""});
  EXPECT_THROW(RunQuiz(file.script, out), support::ProgramEnded);
  EXPECT_EQ(out.Transcript(),
            "poll\n  width 40\n"
            "poll\n  read text \"Name? \" NoQuestionMark <- \"Ann\"\n"
            "poll\n  print \"Hello \" Adjacent\n  print \"Ann\" Adjacent\n  print \"!\" EndLine\n"
            // The display, a wrong answer, the display again and the right one.
            "poll\n  print \"\" EndLine\n"
            "poll\n  print \"Which one is a pronoun? \" EndLine\n"
            "poll\n  print \"Type 1 or 2.\" EndLine\n"
            "poll\n  print \"\" EndLine\n"
            "poll\n  print \"\" NextZone\n  print \"1. she\" EndLine\n"
            "poll\n  print \"\" NextZone\n  print \"2. run\" EndLine\n"
            "poll\n  print \"\" EndLine\n"
            "poll\n  read real \"\" none <- \"2\"\n"
            "poll\n"
            "poll\n  clear\npoll\n  tune \"l16 C\"\n"
            "poll\n  print \"She stands for a noun.\" EndLine\n"
            "poll\n"
            "poll\n  print \"\" EndLine\n"
            "poll\n  print \"Which one is a pronoun? \" EndLine\n"
            "poll\n  print \"Type 1 or 2.\" EndLine\n"
            "poll\n  print \"\" EndLine\n"
            "poll\n  print \"\" NextZone\n  print \"1. she\" EndLine\n"
            "poll\n  print \"\" NextZone\n  print \"2. run\" EndLine\n"
            "poll\n  print \"\" EndLine\n"
            "poll\n  read real \"\" none <- \"1\"\n"
            "poll\n"
            "poll\n  clear\n"
            "poll\n  beep\n  beep\n"
            "poll\n  print \"Right \" NextZone\n  print \"Ann\" EndLine\n"
            "poll\n"
            "poll\n  colour 14 9\n"
            "poll\n  read text \"Bye...\" NoQuestionMark <- \"\"\n"
            "poll\n  end\n");
}

// What a quiz says where it stands before the text it quotes: quotes without a blank inside
// them are part of the text, and a prompt's quotes come off.
TEST(QuizFile, QuotesKeepTheBlanksInside) {
  const QuizFile file = ParseQuizFile(kOpening +
                                      "question: \"Which?\"\ninstruction: \" 1 or 2 \"\n"
                                      "option: a\noption: b\nanswer: 2\n");
  ASSERT_TRUE(file.problems.empty()) << text_file::FormatProblem("q", file.problems.front());
  ASSERT_EQ(file.script.questions.size(), 1u);
  EXPECT_EQ(file.script.questions[0].question, "\"Which?\"");
  EXPECT_EQ(file.script.questions[0].instruction, " 1 or 2 ");
  EXPECT_EQ(file.script.questions[0].right_answer, 2.0f);
  EXPECT_EQ(file.script.wrong_tune, "l8 B-EF2C");  // the quiz's own melody when none is given
}

}  // namespace
}  // namespace quiz
