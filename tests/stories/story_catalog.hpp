#pragma once
// The story games of games.list for the tests: name, script and program entry.

#include <string>
#include <vector>

#include "stories/story_script.hpp"

namespace stories::testing {

struct Game {
  std::string name;     // the executable's name
  std::string program;  // the name the error report shows
  StoryScript (*script)();
  void (*run)();  // RunStory on the script, for RunScripted
};

const std::vector<Game>& Games();
const Game& GameNamed(const std::string& name);

// The story lines of a script in the order of its story table (numbered from 1 there).
std::vector<const StoryLine*> StoryLines(const StoryScript& script);

}  // namespace stories::testing
