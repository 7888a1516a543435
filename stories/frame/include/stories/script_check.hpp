#pragma once
// Consistency of a story script's data, for the tests of the scripts.

#include <string>
#include <vector>

#include "stories/story_script.hpp"

namespace stories {

// What is wrong with the script, one sentence each; empty when nothing is. Checked: every slot
// named exists; every word slot but `reply` is filled by exactly one read and every read into
// `reply` is an Enter prompt; no slot is printed before its read; a mark stands only between
// two items; the last step is EndProgram right after a clear.
std::vector<std::string> CheckScript(const StoryScript& script);

}  // namespace stories
