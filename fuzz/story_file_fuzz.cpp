// Any bytes as a story file: the reader must not crash or hang, every problem must have a
// place inside the file, and a file without problems must give a script the runner can play.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.hpp"

#include "stories/script_check.hpp"
#include "stories/story_file.hpp"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const stories::StoryFile file = stories::ParseStoryFile(bytes);
  fuzz::RequireProblemsInside(bytes, file.problems);
  fuzz::RequireProblemsInside(bytes, file.warnings);
  if (file.problems.empty()) {
    Require(!file.title.empty());
    Require(stories::CheckScript(file.script).empty());
  } else {
    Require(file.script.steps.empty());
  }
  return 0;
}
