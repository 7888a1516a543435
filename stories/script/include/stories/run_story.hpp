#pragma once
// Runs a story script on the console: its steps turned into statements, one after another.

#include <vector>

#include "console/ask_observer.hpp"
#include "console/statement.hpp"
#include "stories/story_script.hpp"

namespace stories {

// The statements of the script, in order: one for each step, and one for each clear, prompt
// line and read of a group and for each part of a story line between its marks; EndProgram
// joins the statement before it, so no poll comes between the closing clear and the end.
console::Statements StoryStatements(const StoryScript& script);

// The story's groups of asks, as an observer of the running program is told them: each group
// with a read, in order.
std::vector<console::AskGroup> AskGroups(const StoryScript& script);

// Tells the ask observer, if there is one, the story's groups; then runs it with the values of
// the slot table, every slot empty (or 0) until its read.
void RunStory(const StoryScript& script, console::Operations& out = console::RunningConsole());

}  // namespace stories
