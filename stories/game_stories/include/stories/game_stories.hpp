#pragma once
// The story games, written as story files (stories/games/, listed in games.list) and compiled
// into their programs: the script the story file reader makes of such a file, and the game
// played as a program.

#include <string_view>

#include "stories/story_script.hpp"

namespace stories {

// The script of a story file that comes with the programs. The build's tests check every such
// file, so a problem here is a fault of the build: it is thrown as std::logic_error, with the
// file's first problem.
StoryScript EmbeddedScript(std::string_view bytes);

// A story game's whole program: its script read from `bytes`, then played on the program's
// console under `name` (the name its reports show). Returns the exit code.
int RunStoryProgram(std::string_view name, std::string_view bytes);

}  // namespace stories
