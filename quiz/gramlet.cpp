#include "gramlet.hpp"

#include <stdexcept>
#include <utility>

#include "quiz_file.hpp"
#include "run_quiz.hpp"

namespace quiz {

QuizScript GramletScript() {
  QuizFile file = ParseQuizFile(GramletQuizFile());
  // The tests check the file, so a problem here is a fault of the build.
  if (!file.problems.empty()) {
    throw std::logic_error(text_file::FormatProblem("gramlet.quiz", file.problems.front()));
  }
  return std::move(file.script);
}

void Quiz() {
  const QuizScript quiz = GramletScript();
  RunQuiz(quiz);
}

}  // namespace quiz
