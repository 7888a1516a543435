#pragma once
// Runs a story script on the console, one step after another.

#include "stories/story_console.hpp"
#include "stories/story_script.hpp"

namespace stories {

// StatementHook runs before every step, before each clear, prompt line and read of a group,
// and at every mark inside a story line; EndProgram follows its step directly.
void RunStory(const StoryScript& script, StoryConsole& out);
// On the console of the running program.
void RunStory(const StoryScript& script);

}  // namespace stories
