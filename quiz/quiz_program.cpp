/*
 * Reads the script before the console program starts, so a std::logic_error about the bytes is
 * thrown outside RunProgram.
 */
#include "quiz_program.hpp"

#include "console/console.hpp"
#include "console/console_tunes.hpp"
#include "quiz_file.hpp"
#include "run_quiz.hpp"

namespace quiz {

int RunQuizProgram(std::string_view name, std::string_view bytes) {
  const QuizScript script = EmbeddedQuizScript(bytes);
  return console::RunProgram(
      name, [&script] { RunQuiz(script); }, console::WithTunes);
}

}  // namespace quiz
