// The quiz's script on its runner against a recording console: every statement of the quiz, in
// order, with the poll before each one and none between the operations of one statement, and
// the addresses that name the statements in a report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/ask_observer.hpp"
#include "run_quiz.hpp"
#include "support/gramlet.hpp"
#include "support/recording_console.hpp"

namespace quiz_test {
namespace {

using support::ProgramEnded;
using support::RecordingConsole;

using Statements = std::vector<std::string>;

void Append(Statements& to, const Statements& from) {
  to.insert(to.end(), from.begin(), from.end());
}

std::string Line(const std::string& text, const std::string& end = "EndLine") {
  return "print " + support::Quoted(text) + " " + end;
}

// A question's display and read, written out from the quiz's screens: the empty item of each
// option line goes to the next zone in the same statement.
Statements Display(const std::string& question, const char* instruction, const std::string& entry) {
  Statements display = {Line(""), Line(question)};
  if (instruction) display.push_back(Line(instruction));
  display.push_back(Line(""));
  for (const char* option : {"1. Fast", "2. Tree", "3. Run", "4. Swiftly"}) {
    display.push_back(Line("", "NextZone") + "; " + Line(option));
  }
  Append(display, {Line(""), "read real \"\" none <- " + support::Quoted(entry), ""});
  return display;
}

const Statements kWrongStart = {"clear", "tune \"l8 B-EF2C\""};

TEST(RunQuiz, EveryStatementOfTheQuizWithThePollBeforeIt) {
  RecordingConsole out({"Ann", "5", "2", "1", "3", "0", "4", "2", "1", ""});
  const quiz::QuizScript quiz = quiz::GramletScript();
  EXPECT_THROW(quiz::RunQuiz(quiz, out), ProgramEnded);

  const std::string noun = "Which of these is a noun?    ";
  const char* noun_instruction = "Type in 1, 2, 3 or 4.                    ";
  const std::string verb = "Which one is a verb?         ";
  const char* verb_instruction = "Type in 1,2,3 or 4.                      ";
  const std::string adverb = "Which of the following is an adverb?";
  const std::string adjective = "Which one is an adjective?";
  const std::string beeps = "beep; beep";
  Statements expected = {
      "colour 3 8",
      "width 40",
      "clear",
      Line(""),
      "read text \"What is your name? \" NoQuestionMark <- \"Ann\"",
      Line(""),
      Line("This will help you identify "),
      Line("certain parts of speech...", "Adjacent") + "; " + Line("Ann"),
      Line(""),
      Line(""),
  };
  Append(expected, Display(noun, noun_instruction, "5"));
  Append(expected, kWrongStart);
  Append(expected, {Line(""),
                    Line("Sorry, ", "Adjacent") + "; " + Line("Ann", "Adjacent") + "; " +
                        Line(" try again, have to start "),
                    Line("over until we get them all."), Line(""),
                    Line("A noun represents a person, "), Line("place, or thing."), ""});
  Append(expected, Display(noun, noun_instruction, "2"));
  Append(expected, {beeps, "clear", Line("You're right ", "NextZone") + "; " + Line("Ann"),
                    Line("Ready to go on now..."), Line(""), Line("")});
  Append(expected, Display(verb, verb_instruction, "1"));
  Append(expected, kWrongStart);
  Append(expected,
         {Line("Sorry, incorrect"), Line(""), Line("A verb is an 'action' word...walk, jump,"),
          Line("smile, etc. Have to try again ", "Adjacent") + "; " + Line("Ann", "Adjacent") +
              "; " + Line("..."),
          Line(""), ""});
  Append(expected, Display(verb, verb_instruction, "3"));
  Append(expected, {beeps, "clear",
                    Line("Excellent, let's keep it up ", "Adjacent") + "; " +
                        Line("Ann", "Adjacent") + "; " + Line("."),
                    Line("")});
  Append(expected, Display(adverb, "Type in 1,2,3 or 4.", "0"));
  Append(expected, kWrongStart);
  Append(expected,
         {Line("No, an adverb modifies or describes "), Line("a verb, usually ends in 'ly'."), ""});
  Append(expected, Display(adverb, "Type in 1,2,3 or 4.", "4"));
  // The adverb's praise clears before the beeps and ends with a jump to the next question.
  Append(expected, {"clear", beeps, Line("Very good, keep it up! "),
                    Line("You're doing fine, ", "Adjacent") + "; " + Line("Ann", "Adjacent") +
                        "; " + Line("!"),
                    ""});
  Append(expected, Display(adjective, nullptr, "2"));
  Append(expected, kWrongStart);
  Append(expected, {Line(""), Line("Sorry that's not correct, "), Line("and adjective modifies or"),
                    Line("describes a noun..."), Line("big, small, smooth, etc."), ""});
  Append(expected, Display(adjective, nullptr, "1"));
  Append(expected, {beeps, "clear", Line("Well, you've completed this "),
                    Line("little quiz, now you're ready"),
                    Line("to play the game. Have fun! ", "Adjacent") + "; " +
                        Line("Ann", "Adjacent") + "; " + Line("..."),
                    Line(""), Line(""), Line(""), Line(""),
                    Line("", "NextZone") + "; " + Line("Bye! ", "Adjacent") + "; " +
                        Line("Ann", "Adjacent") + "; " + Line(std::string(55, ' ')),
                    "colour 2 9"});
  for (int i = 0; i < 8; ++i) expected.push_back(Line(""));
  Append(expected, {"colour 7 0", "read text \"Press Enter to continue...\" NoQuestionMark <- \"\"",
                    "clear", "end"});

  EXPECT_THAT(out.before_first_poll, ::testing::IsEmpty());
  EXPECT_THAT(out.Joined(), ::testing::ElementsAreArray(expected));
}

// Index of the first statement that starts with `text`, from `from` on.
std::size_t Find(const Statements& statements, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < statements.size(); ++i) {
    if (statements[i].rfind(text, 0) == 0) return i;
  }
  ADD_FAILURE() << "no statement " << text;
  return statements.size();
}

// A report names the place that failed: a statement met again has the address it had before,
// and the reads of the name, of each question and of the closing prompt have addresses of their
// own.
TEST(RunQuiz, EveryStatementKeepsItsAddressAndEveryReadPlaceHasItsOwn) {
  RecordingConsole out({"Ann", "5", "2", "3", "4", "2", "1", ""});
  const quiz::QuizScript quiz = quiz::GramletScript();
  EXPECT_THROW(quiz::RunQuiz(quiz, out), ProgramEnded);
  const Statements statements = out.Joined();
  const std::vector<unsigned> lines = out.Lines();
  ASSERT_EQ(lines.size(), statements.size());
  for (unsigned line : lines) EXPECT_GT(line, 0u);

  // The noun and the adjective are each shown and read twice: every statement of the repeated
  // display and its read have the addresses they had the first time.
  for (const std::string question : {"Which of these is a noun?", "Which one is an adjective?"}) {
    SCOPED_TRACE(question);
    const std::size_t first = Find(statements, "print \"" + question);
    const std::size_t second = Find(statements, "print \"" + question, first + 1);
    ASSERT_LT(second + 8, statements.size());
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(lines[first + i], lines[second + i]) << statements[first + i];
    }
  }

  // Eight reads at six places: the name, each question and the closing prompt.
  std::vector<unsigned> read_lines;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (statements[i].rfind("read ", 0) == 0) read_lines.push_back(lines[i]);
  }
  EXPECT_EQ(read_lines.size(), 8u);
  EXPECT_EQ(std::set<unsigned>(read_lines.begin(), read_lines.end()).size(), 6u);
}

// Writes down the questions and the reads the quiz tells its observer of.
class NotingObserver final : public console::AskObserver {
 public:
  NotingObserver() { console::SetAskObserver(this); }
  ~NotingObserver() override { console::SetAskObserver(nullptr); }
  void Asks(std::span<const console::AskGroup>) override { notes.push_back("groups"); }
  void Reading(const console::Variable& variable) override {
    notes.push_back("reading " + variable.name);
  }
  void Question(std::string_view question) override {
    notes.push_back("question " + std::string(question));
  }
  std::vector<std::string> notes;
};

TEST(RunQuiz, TellsItsObserverTheQuestionBeforeEachReadOfAnAnswer) {
  const quiz::QuizScript quiz = quiz::GramletScript();
  NotingObserver observer;
  RecordingConsole out({"Ann", "5", "2", "1", "3", "0", "4", "2", "1", ""});
  EXPECT_THROW(quiz::RunQuiz(quiz, out), ProgramEnded);
  // Each answer read follows its question; each question is asked until it is answered.
  std::vector<std::string> asked;
  int answers = 0;
  for (std::size_t i = 0; i < observer.notes.size(); ++i) {
    if (observer.notes[i] != "reading answer") continue;
    ++answers;
    ASSERT_GT(i, 0u);
    ASSERT_EQ(observer.notes[i - 1].rfind("question ", 0), 0u) << observer.notes[i - 1];
    const std::string question = observer.notes[i - 1].substr(9);
    if (asked.empty() || asked.back() != question) asked.push_back(question);
  }
  EXPECT_EQ(answers, 8);  // the eight typed answers after the name
  std::vector<std::string> questions;
  for (const quiz::Question& question : quiz.questions) questions.push_back(question.question);
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(std::count(observer.notes.begin(), observer.notes.end(), "groups"), 0);
}

}  // namespace
}  // namespace quiz_test
