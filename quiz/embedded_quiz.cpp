/*
 * Parses the bytes of an embedded quiz and throws std::logic_error with the first problem, so no
 * script emptied by problems is returned.
 */
#include "quiz_file.hpp"

#include <stdexcept>
#include <utility>

namespace quiz {

QuizScript EmbeddedQuizScript(std::string_view bytes) {
  QuizFile file = ParseQuizFile(bytes);
  if (!file.problems.empty()) {
    throw std::logic_error(text_file::FormatProblem("embedded quiz", file.problems.front()));
  }
  return std::move(file.script);
}

}  // namespace quiz
