#include "stories/game_stories.hpp"

#include <stdexcept>
#include <utility>

#include "stories/story_file.hpp"

namespace stories {

StoryScript EmbeddedScript(std::string_view bytes) {
  StoryFile file = ParseStoryFile(bytes);
  if (!file.problems.empty()) {
    throw std::logic_error(text_file::FormatProblem("embedded story", file.problems.front()));
  }
  return std::move(file.script);
}

}  // namespace stories
