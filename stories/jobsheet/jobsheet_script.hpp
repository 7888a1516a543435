#pragma once
// The help-wanted story game.

#include "stories/story_script.hpp"

namespace stories {

StoryScript JobsheetScript();

}  // namespace stories
