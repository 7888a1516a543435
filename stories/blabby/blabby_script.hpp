#pragma once
// The advice-letter story game.

#include "stories/story_script.hpp"

namespace stories {

StoryScript BlabbyScript();

}  // namespace stories
