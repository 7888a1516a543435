#pragma once
// A quiz written as a file (wordgames-quiz(5)): read into the QuizScript that RunQuiz plays,
// with every problem that keeps the file from playing, each at its place in the file.

#include <string>
#include <string_view>
#include <vector>

#include "quiz_script.hpp"
#include "text_file/problems.hpp"
#include "text_file/text_lines.hpp"

namespace quiz {

struct QuizFile {
  std::string title;  // code page 437 text, empty when the file has none
  QuizScript script;  // playable only when `problems` is empty
  // In the order of their places in the file; past 100, a last one says that more are left
  // out.
  std::vector<text_file::Problem> problems;
  // What plays, but maybe not as meant (a kept line wider than its screen), in the same order.
  std::vector<text_file::Problem> warnings;
};

// Reads the bytes of a quiz file. Pure: no file, terminal or environment is touched.
QuizFile ParseQuizFile(std::string_view bytes);

// The script of a quiz file that comes with the programs (embedded_quiz.cpp). The build's
// tests check every such file, so a problem here is a fault of the build: it is thrown as
// std::logic_error, with the file's first problem.
QuizScript EmbeddedQuizScript(std::string_view bytes);

// Files larger than this are refused before they are read any further.
inline constexpr std::size_t kMaxQuizFileBytes = text_file::kMaxFileBytes;

}  // namespace quiz
