// Any bytes as a story file: the reader must not crash or hang, every problem must have a
// place inside the file, and a file without problems must give a script the runner can play.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stories/script_check.hpp"
#include "stories/story_file.hpp"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const stories::StoryFile file = stories::ParseStoryFile(bytes);
  // A file without a line feed whose lines end in carriage returns alone is read split at them.
  const char line_end = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == line_end;
  for (const stories::StoryProblem& problem : file.problems) {
    Require(problem.line >= 1 && problem.line <= lines);
    Require(problem.column >= 1 && problem.column <= size + 1);
    Require(!problem.message.empty());
  }
  if (file.problems.empty()) {
    Require(!file.title.empty());
    Require(stories::CheckScript(file.script).empty());
  } else {
    Require(file.script.steps.empty());
  }
  return 0;
}
