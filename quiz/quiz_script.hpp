#pragma once
// The quiz as data: the statements before and after the questions, and the four questions, each
// with its texts, its right answer and what the right and the wrong answer print. RunQuiz turns
// the questions into statements and places the poll before every one of them.

#include <optional>
#include <string>
#include <vector>

#include "console/statement.hpp"

namespace quiz {

// One question, asked until its right answer is read. The display is an empty line, the
// question, the instruction when there is one, an empty line, each option from the second print
// zone and an empty line; the answer is read as a single-precision number after "? " and
// compared exactly. A wrong answer clears the screen, plays the melody, prints its lines and
// asks again below them. A right answer beeps twice and clears the screen (or clears first),
// then prints the praise.
struct Question {
  std::string question;
  std::optional<std::string> instruction;
  std::vector<std::string> options;
  float right_answer = 0;
  console::Statements praise;
  console::Statements wrong_lines;
  bool clears_before_beeps = false;
  // The line that names the question's own statements: its display, read, comparison, the
  // clear and melody of a wrong answer and the jump back, and the beeps and clear of a right one.
  unsigned line = __builtin_LINE();
};

struct QuizScript {
  console::Statements opening;
  std::vector<Question> questions;
  console::Statements ending;  // after the last question's praise
  std::string wrong_tune;
};

// The quiz's own variables: the player's name, and the reply to a closing prompt (read and
// dropped).
inline const console::Variable kNameVariable{"name", console::ValueKind::Text};
inline const console::Variable kReplyVariable{"reply", console::ValueKind::Text};

}  // namespace quiz
