#pragma once
// The pages of a story: the story lines between one Enter prompt and the next.

#include <vector>

#include "stories/story_script.hpp"

namespace stories {

struct StoryPage {
  std::vector<const StoryLine*> lines;  // into the script's steps
};

// Pages in order; an Enter prompt (a read into `reply`) closes the page before it.
std::vector<StoryPage> StoryPages(const StoryScript& script);

}  // namespace stories
