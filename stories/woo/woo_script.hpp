#pragma once
// The personal-ad story game.

#include "stories/story_script.hpp"

namespace stories {

StoryScript WooScript();

}  // namespace stories
