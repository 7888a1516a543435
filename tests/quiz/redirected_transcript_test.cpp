// The quiz run in-process with its keys from a byte string and its output redirected: the
// output must be exactly the transcript pieced together from transcript.hpp.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/install_tunes.hpp"
#include "quiz/transcript.hpp"
#include "support/gramlet.hpp"
#include "testing/scripted_run.hpp"

namespace quiz_test {
namespace {

console::ScriptedResult RunRedirected(std::string input) {
  console::ScriptedRun run;
  run.tunes = console::WithSilentTunes;
  run.input = std::move(input);
  run.output_redirected = true;
  return console::RunScripted(quiz::kProgramName, quiz::Quiz, run);
}

void ExpectNormalEnd(const console::ScriptedResult& result) {
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.error_code, 0);
}

TEST(QuizTranscript, EveryQuestionRightAtOnce) {
  const auto result = RunRedirected("Ann\r2\r3\r4\r1\r\r");
  EXPECT_EQ(result.output, RightAtOnce(Ann()));
  ExpectNormalEnd(result);
}

// Each wrong answer clears, plays the melody (which writes nothing), explains and asks again;
// the explanation comes before the repeated question.
TEST(QuizTranscript, WrongAnswersOnEveryQuestion) {
  const NameLines ann = Ann();
  const auto result = RunRedirected("Ann\r5\r1\r2\r\r3\r2.5\r4\r-1\r1\rdone\r");
  const std::string expected =
      Opening(ann) + NounDisplay() + Answer("5") + NounWrong(ann) + NounDisplay() + Answer("1") +
      NounWrong(ann) + NounDisplay() + Answer("2") + NounRight(ann) + VerbDisplay() + Answer("") +
      VerbWrong(ann) + VerbDisplay() + Answer("3") + VerbRight(ann) + AdverbDisplay() +
      Answer("2.5") + AdverbWrong() + AdverbDisplay() + Answer("4") + AdverbRight(ann) +
      AdjectiveDisplay() + Answer("-1") + AdjectiveWrong() + AdjectiveDisplay() + Answer("1") +
      Ending(ann, "done");
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

TEST(QuizTranscript, WrongAnswersRepeatWithoutLimit) {
  const NameLines ann = Ann();
  std::string input = "Ann\r2\r3\r4\r";
  std::string expected = Opening(ann) + NounDisplay() + Answer("2") + NounRight(ann) +
                         VerbDisplay() + Answer("3") + VerbRight(ann) + AdverbDisplay() +
                         Answer("4") + AdverbRight(ann) + AdjectiveDisplay();
  for (int attempt = 0; attempt < 30; ++attempt) {
    input += "3\r";
    expected += Answer("3") + AdjectiveWrong() + AdjectiveDisplay();
  }
  input += "1\r\r";
  expected += Answer("1") + Ending(ann);
  const auto result = RunRedirected(input);
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

// Entries whose single-precision value is exactly 2 answer the noun question.
class NounTakenAsTwo : public testing::TestWithParam<const char*> {};

TEST_P(NounTakenAsTwo, TakesTheRightPath) {
  const std::string entry = GetParam();
  const auto result = RunRedirected("Ann\r" + entry + "\r3\r4\r1\r\r");
  EXPECT_EQ(result.output, RightAtOnce(Ann(), entry));
  ExpectNormalEnd(result);
}

INSTANTIATE_TEST_SUITE_P(Entries, NounTakenAsTwo,
                         testing::Values("2", "2.0", "+2", "2E0", "&H2", "2.00000001",
                                         // less than half a single-precision step above 2
                                         "2.0000001", "2!", " 2 ", "0.2e1"));

// Accepted numbers that are not exactly 2 in single precision take the wrong path.
class NounNotTwo : public testing::TestWithParam<const char*> {};

TEST_P(NounNotTwo, TakesTheWrongPath) {
  const std::string entry = GetParam();
  const NameLines ann = Ann();
  const auto result = RunRedirected("Ann\r" + entry + "\r2\r3\r4\r1\r\r");
  const std::string expected = Opening(ann) + NounDisplay() + Answer(entry) + NounWrong(ann) +
                               NounDisplay() + Answer("2") + NounRight(ann) + VerbDisplay() +
                               Answer("3") + VerbRight(ann) + AdverbDisplay() + Answer("4") +
                               AdverbRight(ann) + AdjectiveDisplay() + Answer("1") + Ending(ann);
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

INSTANTIATE_TEST_SUITE_P(Entries, NounNotTwo,
                         testing::Values("", "0", "5", "2.5", "-2", "&H3",
                                         // the nearest single-precision values are just above
                                         // and just below 2
                                         "2.0000003", "1.9999998"));

// Letters never reach the comparison: the read asks again under the same question.
TEST(QuizTranscript, LettersAreRefusedAndAskedAgain) {
  const NameLines ann = Ann();
  const auto result = RunRedirected("Ann\rTree\rtwo\r2abc\r2\r3\r4\rFast\r1\r\r");
  const std::string expected = Opening(ann) + NounDisplay() + Refused("Tree") + Refused("two") +
                               Refused("2abc") + Answer("2") + NounRight(ann) + VerbDisplay() +
                               Answer("3") + VerbRight(ann) + AdverbDisplay() + Answer("4") +
                               AdverbRight(ann) + AdjectiveDisplay() + Refused("Fast") +
                               Answer("1") + Ending(ann);
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

// An empty name leaves nothing where the name goes; the fit rule has nothing to move.
TEST(QuizTranscript, EmptyName) {
  const NameLines nobody = {
      .typed = "",
      .greeting = "certain parts of speech...\r\n",
      .noun_sorry = "Sorry,  try again, have to start \r\n",
      .noun_right = "You're right \r\n\r\n",
      .verb_right = "Excellent, let's keep it up .\r\n",
      .verb_try_again = "smile, etc. Have to try again ...\r\n",
      .adverb_right = "You're doing fine, !\r\n",
      .have_fun = "to play the game. Have fun! ...\r\n",
      // "Bye! " ends in column 19; 21 columns are left for the 55 blanks.
      .bye = Blanks(14) + "Bye! \r\n" + Blanks(55) + "\r\n",
  };
  const auto result = RunRedirected("\r1\r2\r1\r3\r4\r1\r\r");
  const std::string expected =
      Opening(nobody) + NounDisplay() + Answer("1") + NounWrong(nobody) + NounDisplay() +
      Answer("2") + NounRight(nobody) + VerbDisplay() + Answer("1") + VerbWrong(nobody) +
      VerbDisplay() + Answer("3") + VerbRight(nobody) + AdverbDisplay() + Answer("4") +
      AdverbRight(nobody) + AdjectiveDisplay() + Answer("1") + Ending(nobody);
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

// A 15-character name no longer fits after "certain parts of speech..." (column 27) nor after
// any lead-in that leaves fewer than 15 columns; it moves to the next row there.
TEST(QuizTranscript, LongNameMovesToTheNextRow) {
  const NameLines lee = {
      .typed = "Christopher Lee",
      .greeting = "certain parts of speech...\r\nChristopher Lee\r\n",
      .noun_sorry = "Sorry, Christopher Lee\r\n try again, have to start \r\n",
      .noun_right = "You're right \r\nChristopher Lee\r\n",
      .verb_right = "Excellent, let's keep it up \r\nChristopher Lee.\r\n",
      .verb_try_again = "smile, etc. Have to try again \r\nChristopher Lee...\r\n",
      .adverb_right = "You're doing fine, Christopher Lee!\r\n",
      .have_fun = "to play the game. Have fun! \r\nChristopher Lee...\r\n",
      .bye = Blanks(14) + "Bye! Christopher Lee\r\n" + Blanks(55) + "\r\n",
  };
  const auto result = RunRedirected("Christopher Lee\r1\r2\r4\r3\r4\r1\r\r");
  const std::string expected = Opening(lee) + NounDisplay() + Answer("1") + NounWrong(lee) +
                               NounDisplay() + Answer("2") + NounRight(lee) + VerbDisplay() +
                               Answer("4") + VerbWrong(lee) + VerbDisplay() + Answer("3") +
                               VerbRight(lee) + AdverbDisplay() + Answer("4") + AdverbRight(lee) +
                               AdjectiveDisplay() + Answer("1") + Ending(lee);
  EXPECT_EQ(result.output, expected);
  ExpectNormalEnd(result);
}

// Where the fit rule starts to move the name and the text after it.
struct FitCase {
  const char* name;
  const char* greeting;
  const char* noun_sorry;
};

void PrintTo(const FitCase& fit, std::ostream* out) {
  *out << '"' << fit.name << '"';
}

class NameFit : public testing::TestWithParam<FitCase> {};

TEST_P(NameFit, MovesOnlyWhatDoesNotFit) {
  const FitCase& fit = GetParam();
  const auto result = RunRedirected(std::string(fit.name) + "\r1\r2\r3\r4\r1\r\r");
  const std::string opening =
      "This will help you identify \r\n" + std::string(fit.greeting) + "\r\n\r\n" + NounDisplay();
  const std::string sorry = Answer("1") + "\r\n" + fit.noun_sorry + "over until";
  EXPECT_NE(result.output.find(opening), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(sorry), std::string::npos) << result.output;
  ExpectNormalEnd(result);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameFit,
    testing::Values(
        // 7 characters: " try again, have to start " ends exactly in column 40
        FitCase{"Annabel", "certain parts of speech...Annabel\r\n",
                "Sorry, Annabel try again, have to start \r\n"},
        // 8 characters: it no longer fits
        FitCase{"Clarissa", "certain parts of speech...Clarissa\r\n",
                "Sorry, Clarissa\r\n try again, have to start \r\n"},
        // 14 characters: the name ends exactly in column 40
        FitCase{"Christopher Lo", "certain parts of speech...Christopher Lo\r\n",
                "Sorry, Christopher Lo\r\n try again, have to start \r\n"},
        // 15 characters: the name moves below its lead-in
        FitCase{"Christopher Lee", "certain parts of speech...\r\nChristopher Lee\r\n",
                "Sorry, Christopher Lee\r\n try again, have to start \r\n"}));

}  // namespace
}  // namespace quiz_test
