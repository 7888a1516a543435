#pragma once
// Consistency of a story script's data, for the tests of the scripts and the fuzzer of the story
// files: no program links it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stories/story_script.hpp"

namespace stories {

// What is wrong with the script, one sentence each; empty when nothing is. Checked: every word
// slot is read once and no more; every read into `reply` is an Enter prompt, of a text field
// and without a question mark; a story line prints only slots that a read before it declares,
// and never reply; a mark stands only between two items; the last step is EndProgram right
// after a clear.
std::vector<std::string> CheckScript(const StoryScript& script);

// The slot of the table with that name, if a read declares it.
std::optional<WordSlot> FindSlot(const StoryScript& script, std::string_view name);

}  // namespace stories
