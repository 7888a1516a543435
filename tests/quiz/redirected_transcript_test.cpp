// The quiz run in-process with its keys from a byte string and its output redirected: the
// output must be exactly the kept transcript of the run (tests/transcripts/gramlet-*.redirected).
// Text goes out as it is printed, every line end is "\r\n", an item that does not fit the rest
// of the 40-column row is preceded by "\r\n", the zone step from column 1 writes 14 blanks, and
// the bell bytes of Beep go out and take a column each like any other byte.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "audio/silent_tunes.hpp"
#include "support/gramlet.hpp"
#include "support/kept_transcript.hpp"
#include "testing/scripted_run.hpp"

namespace quiz_test {
namespace {

using support::ExpectRedirectedOutput;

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

// A kept run with its first answer, the noun's, typed as `entry` instead.
std::string WithNounEntry(const std::string& kept, const std::string& entry) {
  std::string readable = support::KeptTranscript(kept + ".redirected");
  const std::size_t answer = readable.find("\n? ");
  if (answer == std::string::npos) {
    ADD_FAILURE() << kept << " has no answer";
    return readable;
  }
  const std::size_t end = readable.find("$\n", answer);
  return readable.replace(answer + 3, end - answer - 3, entry);
}

TEST(QuizRedirected, EveryQuestionRightAtOnce) {
  const auto result = RunRedirected("Ann\r2\r3\r4\r1\r\r");
  ExpectRedirectedOutput("gramlet-right-at-once", result.output);
  ExpectNormalEnd(result);
}

// Each wrong answer clears, plays the melody (which writes nothing), explains and asks again;
// the explanation comes before the repeated question.
TEST(QuizRedirected, WrongAnswersOnEveryQuestion) {
  const auto result = RunRedirected("Ann\r5\r1\r2\r\r3\r2.5\r4\r-1\r1\rdone\r");
  ExpectRedirectedOutput("gramlet-wrong-answers", result.output);
  ExpectNormalEnd(result);
}

TEST(QuizRedirected, WrongAnswersRepeatWithoutLimit) {
  std::string input = "Ann\r2\r3\r4\r";
  for (int attempt = 0; attempt < 30; ++attempt) input += "3\r";
  input += "1\r\r";
  const auto result = RunRedirected(input);
  ExpectRedirectedOutput("gramlet-wrong-thirty-times", result.output);
  ExpectNormalEnd(result);
}

// The noun answered wrong once, then every question right.
TEST(QuizRedirected, OneWrongNounAnswer) {
  const auto result = RunRedirected("Ann\r5\r2\r3\r4\r1\r\r");
  ExpectRedirectedOutput("gramlet-noun-wrong-once", result.output);
  ExpectNormalEnd(result);
}

// Entries whose single-precision value is exactly 2 answer the noun question.
class NounTakenAsTwo : public testing::TestWithParam<const char*> {};

TEST_P(NounTakenAsTwo, TakesTheRightPath) {
  const std::string entry = GetParam();
  const auto result = RunRedirected("Ann\r" + entry + "\r3\r4\r1\r\r");
  support::ExpectSameLines("gramlet-right-at-once.redirected with " + entry,
                           WithNounEntry("gramlet-right-at-once", entry),
                           support::ReadableOutput(result.output));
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
  const auto result = RunRedirected("Ann\r" + entry + "\r2\r3\r4\r1\r\r");
  support::ExpectSameLines("gramlet-noun-wrong-once.redirected with " + entry,
                           WithNounEntry("gramlet-noun-wrong-once", entry),
                           support::ReadableOutput(result.output));
  ExpectNormalEnd(result);
}

INSTANTIATE_TEST_SUITE_P(Entries, NounNotTwo,
                         testing::Values("", "0", "5", "2.5", "-2", "&H3",
                                         // the nearest single-precision values are just above
                                         // and just below 2
                                         "2.0000003", "1.9999998"));

// Letters never reach the comparison: the read asks again under the same question.
TEST(QuizRedirected, LettersAreRefusedAndAskedAgain) {
  const auto result = RunRedirected("Ann\rTree\rtwo\r2abc\r2\r3\r4\rFast\r1\r\r");
  ExpectRedirectedOutput("gramlet-letters-refused", result.output);
  ExpectNormalEnd(result);
}

// An empty name leaves nothing where the name goes; the fit rule has nothing to move.
TEST(QuizRedirected, EmptyName) {
  const auto result = RunRedirected("\r1\r2\r1\r3\r4\r1\r\r");
  ExpectRedirectedOutput("gramlet-empty-name", result.output);
  ExpectNormalEnd(result);
}

// A 15-character name no longer fits after "certain parts of speech..." (column 27) nor after
// any lead-in that leaves fewer than 15 columns; it moves to the next row there.
TEST(QuizRedirected, LongNameMovesToTheNextRow) {
  const auto result = RunRedirected("Christopher Lee\r1\r2\r4\r3\r4\r1\r\r");
  ExpectRedirectedOutput("gramlet-long-name", result.output);
  ExpectNormalEnd(result);
}

// Where the fit rule starts to move the name and the text after it: the greeting
// "certain parts of speech..." and "Sorry, " with the name and " try again, have to start ".
struct FitCase {
  const char* name;
};

void PrintTo(const FitCase& fit, std::ostream* out) {
  *out << '"' << fit.name << '"';
}

class NameFit : public testing::TestWithParam<FitCase> {};

TEST_P(NameFit, MovesOnlyWhatDoesNotFit) {
  const FitCase& fit = GetParam();
  const auto result = RunRedirected(std::string(fit.name) + "\r1\r2\r3\r4\r1\r\r");
  std::string file = "gramlet-name-";
  for (const char c : std::string(fit.name)) {
    file += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  ExpectRedirectedOutput(file, result.output);
  ExpectNormalEnd(result);
}

INSTANTIATE_TEST_SUITE_P(Names, NameFit,
                         testing::Values(
                             // 7 characters: " try again, have to start " ends exactly in
                             // column 40
                             FitCase{"Annabel"},
                             // 8 characters: it no longer fits
                             FitCase{"Clarissa"},
                             // 14 characters: the name ends exactly in column 40
                             FitCase{"Christopher Lo"},
                             // 15 characters: the name moves below its lead-in
                             FitCase{"Christopher Lee"}));

}  // namespace
}  // namespace quiz_test
