// Any bytes as a quiz file: the reader must not crash or hang, every problem must have a place
// inside the file, and a file without problems must give a quiz that can be played to its end.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "quiz_file.hpp"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quiz::QuizFile file = quiz::ParseQuizFile(bytes);
  // Lines end at line feeds, or at carriage returns in a file that has no line feed.
  const char end = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == end;
  for (const stories::StoryProblem& problem : file.problems) {
    Require(problem.line >= 1 && problem.line <= lines);
    Require(problem.column >= 1 && problem.column <= size + 1);
    Require(!problem.message.empty());
  }
  if (!file.problems.empty()) {
    Require(file.script.questions.empty());
    return 0;
  }
  Require(!file.title.empty());
  Require(!file.script.questions.empty());
  for (const quiz::Question& question : file.script.questions) {
    Require(question.options.size() >= 2);
    Require(question.right_answer >= 1 &&
            question.right_answer <= static_cast<float>(question.options.size()));
  }
  // The program ends after its ending.
  Require(!file.script.ending.empty());
  const auto& last = file.script.ending.back().operations;
  Require(last.size() == 1 && std::holds_alternative<console::EndProgramOperation>(last[0]));
  return 0;
}
