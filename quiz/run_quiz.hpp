#pragma once
// Runs a quiz script on a console, with the poll before every statement as the straight script
// would place it: before each statement of the opening, the ending and the texts; before each
// line of a question's display, its read, its comparison, the clear and the melody of a wrong
// answer, the jump back to the question, and the beeps and the clear of a right answer.

#include "console/statement.hpp"
#include "quiz_script.hpp"

namespace quiz {

// Returns only if the script does not end the program.
void RunQuiz(const QuizScript& script, console::Operations& out = console::RunningConsole());

}  // namespace quiz
