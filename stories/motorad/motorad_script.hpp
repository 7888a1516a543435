#pragma once
// The car-for-sale story game.

#include "stories/story_script.hpp"

namespace stories {

StoryScript MotoradScript();

}  // namespace stories
