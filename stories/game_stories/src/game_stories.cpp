/*
 * Turns the bytes of a story file into a script and plays it; reading comes first, so a faulty
 * file throws before the console program starts.
 */
#include "stories/game_stories.hpp"

#include <stdexcept>
#include <utility>

#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "stories/story_file.hpp"

namespace stories {

StoryScript EmbeddedScript(std::string_view bytes) {
  StoryFile file = ParseStoryFile(bytes);
  if (!file.problems.empty()) {
    throw std::logic_error(text_file::FormatProblem("embedded story", file.problems.front()));
  }
  // A returned member is not moved by itself.
  return std::move(file.script);
}

int RunStoryProgram(std::string_view name, std::string_view bytes) {
  const StoryScript script = EmbeddedScript(bytes);
  return console::RunProgram(name, [&script] { RunStory(script); });
}

}  // namespace stories
