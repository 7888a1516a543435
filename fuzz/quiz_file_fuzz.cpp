// Any bytes as a quiz file: the reader must not crash or hang, every problem must have a place
// inside the file, and a file without problems must give a quiz that can be played to its end.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <variant>
#include "fuzz_checks.hpp"

#include "quiz_file.hpp"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quiz::QuizFile file = quiz::ParseQuizFile(bytes);
  fuzz::RequireProblemsInside(bytes, file.problems);
  fuzz::RequireProblemsInside(bytes, file.warnings);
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
