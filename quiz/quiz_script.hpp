#pragma once
// The quiz as data: the statements before and after the questions, and the four questions, each
// with its texts, its right answer and what the right and the wrong answer print. RunQuiz runs
// it and places the poll before every statement.

#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.hpp"

namespace gramlet {

// One item of a printed statement: a literal, or the name the player typed.
struct Piece {
  enum class Kind { Literal, Name };
  Kind kind = Kind::Literal;
  std::string_view text;  // the literal
  console::PrintEnd end = console::EndLine;
};

struct SetColorStatement {
  int foreground;
  int background;
};
struct SetWidthStatement {
  int columns;
};
struct ClearScreenStatement {};
struct PrintStatement {  // its items one after another, each with its own end
  std::vector<Piece> pieces;
};
struct ReadStatement {              // one LineInput of one text field
  enum class Into { Name, Reply };  // the reply is read and dropped
  std::string_view prompt;
  console::InputOptions options = console::NoOptions;
  Into into = Into::Reply;
};
struct JumpStatement {};  // only goes on to another statement: its poll is all it does
struct EndProgramStatement {};

using StatementAction =
    std::variant<SetColorStatement, SetWidthStatement, ClearScreenStatement, PrintStatement,
                 ReadStatement, JumpStatement, EndProgramStatement>;

// A statement and the line of the quiz's source that writes it, which names the statement in a
// run-time error report.
struct Statement {
  StatementAction action;
  unsigned line = 0;
};

// One question, asked until its right answer is read. The display is an empty line, the
// question, the instruction when there is one, an empty line, each option from the second print
// zone and an empty line; the answer is read as a single-precision number after "? " and
// compared exactly. A wrong answer clears the screen, plays the melody, prints its lines and
// asks again below them. A right answer beeps twice and clears the screen (or clears first),
// then prints the praise.
struct Question {
  std::string_view question;
  std::optional<std::string_view> instruction;
  std::span<const std::string_view> options;
  float right_answer = 0;
  std::vector<Statement> praise;
  std::vector<Statement> wrong_lines;
  bool clears_before_beeps = false;
  // The line that names the question's own statements: its display, read, comparison, the
  // clear and melody of a wrong answer and the jump back, and the beeps and clear of a right one.
  unsigned line = __builtin_LINE();
};

struct QuizScript {
  std::vector<Statement> opening;
  std::vector<Question> questions;
  std::vector<Statement> ending;  // after the last question's praise
  std::string_view wrong_tune;
};

// The makers the quiz is written in, named as the statements they stand for.
namespace script {

using console::Adjacent;
using console::EndLine;
using console::NextZone;
using console::NoQuestionMark;

Piece Text(std::string_view text, console::PrintEnd end);
Piece Name(console::PrintEnd end);

Statement SetColor(int foreground, int background, unsigned line = __builtin_LINE());
Statement SetWidth(int columns, unsigned line = __builtin_LINE());
Statement ClearScreen(unsigned line = __builtin_LINE());
// One literal with EndLine.
Statement Print(std::string_view text, unsigned line = __builtin_LINE());
Statement Print(std::vector<Piece> pieces, unsigned line = __builtin_LINE());
Statement ReadName(std::string_view prompt, console::InputOptions options,
                   unsigned line = __builtin_LINE());
Statement ReadReply(std::string_view prompt, console::InputOptions options,
                    unsigned line = __builtin_LINE());
Statement Jump(unsigned line = __builtin_LINE());
Statement EndProgram(unsigned line = __builtin_LINE());

}  // namespace script

}  // namespace gramlet
