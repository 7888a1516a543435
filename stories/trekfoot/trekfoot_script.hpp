#pragma once
// The athletic-shoes story game.

#include "stories/story_script.hpp"

namespace stories {

StoryScript TrekfootScript();

}  // namespace stories
