// The statement runner on the recording console: a poll before every statement and none
// between its operations, reads that fill the variables prints show, and the faults of a
// statement list that names a variable wrongly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "console/statement.hpp"
#include "support/recording_console.hpp"

namespace {

using namespace console::statements;
using support::RecordingConsole;

const console::Variable kWord{"word", console::ValueKind::Text};
const console::Variable kCount{"count", console::ValueKind::Integer};

TEST(StatementRunner, ReadsFillTheVariablesThatPrintsShow) {
  // The answers are handed out in order, one to each read: "cat" goes to the text variable, and
  // "-3" is turned into an integer because kCount is of that kind.
  RecordingConsole out({"cat", "-3"});
  console::Runner runner(out);
  runner.Run({Read("Word", NoQuestionMark, kWord), Read("", NoOptions, kCount),
              Print({Value("word", Adjacent), Text(" x", Adjacent), Value("count", EndLine)}),
              Poll()});
  EXPECT_EQ(runner.variables()["count"].integer, -3);
  // Four statements give four polls. The three values of the one Print share a single poll, and
  // Poll() adds nothing beyond its own.
  EXPECT_THAT(out.Calls(), ::testing::ElementsAre(
                               "poll", "read text \"Word\" NoQuestionMark <- \"cat\"", "poll",
                               "read integer \"\" none <- \"-3\"", "poll", "print \"cat\" Adjacent",
                               "print \" x\" Adjacent", "number -3 EndLine", "poll"));
}

TEST(StatementRunner, EveryStatementStartsWithItsPollAndItsLine) {
  RecordingConsole out({"cat", "-3"});
  console::Runner runner(out);
  const console::Statements statements = {
      Read("Word", NoQuestionMark, kWord, 11),
      Print({Value("word", Adjacent), Value("word", EndLine)}, 12), Poll(13), SetColor(7, 0, 14),
      ClearScreen(15)};
  runner.Run(statements);
  EXPECT_THAT(out.Joined(), ::testing::ElementsAre("read text \"Word\" NoQuestionMark <- \"cat\"",
                                                   "print \"cat\" Adjacent; print \"cat\" EndLine",
                                                   "", "colour 7 0", "clear"));
  EXPECT_THAT(out.Lines(), ::testing::ElementsAre(11, 12, 13, 14, 15));
  // A maker takes the line it is written on.
  const console::Statement beep = Beep();
  EXPECT_EQ(beep.line, static_cast<unsigned>(__LINE__ - 1));
  // The line check above counts back exactly one line, so nothing may be put between it and the
  // declaration of beep. EndProgram leaves Run by an exception, after the console has recorded
  // "end".
  EXPECT_THROW(runner.Run(EndProgram()), support::ProgramEnded);
  EXPECT_EQ(out.Calls().back(), "end");
}

TEST(StatementRunner, AVariableOfTwoKindsOrNoneIsAFaultOfTheStatements) {
  RecordingConsole out({"cat", "4"});
  console::Runner runner(out);
  // Nothing has been read into "word" yet, so it has no kind to print by.
  EXPECT_THROW(runner.Run(Print({Value("word", EndLine)})), std::invalid_argument);
  runner.Run(Read("", NoOptions, kWord));
  // The refusal comes before an answer is taken: "4" is still there for the next read.
  EXPECT_THROW(runner.Run(Read("", NoOptions, {"word", console::ValueKind::Integer})),
               std::invalid_argument);
  runner.Run(Read("", NoOptions, {"answer", console::ValueKind::Real}));
  EXPECT_EQ(runner.variables()["answer"].real, 4.0f);
  // A real can be read into a variable, but printing it by Value is refused.
  EXPECT_THROW(runner.Run(Print({Value("answer", EndLine)})), std::invalid_argument);
}

}  // namespace
