#include "quiz_program.hpp"

#include "console/console.hpp"
#include "console/console_tunes.hpp"
#include "quiz_file.hpp"
#include "run_quiz.hpp"

namespace quiz {

int RunQuizProgram(std::string_view name, std::string_view bytes) {
  return console::RunProgram(
      name, [bytes] { RunQuiz(EmbeddedQuizScript(bytes)); }, console::WithTunes);
}

}  // namespace quiz
