#pragma once
// The five story games, written as story files (stories/games/) and compiled into the programs:
// each file's bytes, and the script the story file reader makes of them.

#include <string_view>

#include "stories/story_script.hpp"

namespace stories {

// The bytes of each file, byte for byte; each is in the library of its game (NAME_story).
std::string_view TrekfootStoryFile();
std::string_view MotoradStoryFile();
std::string_view JobsheetStoryFile();
std::string_view WooStoryFile();
std::string_view BlabbyStoryFile();

// The script of a story file that comes with the programs. The build's tests check every such
// file, so a problem here is a fault of the build: it is thrown as std::logic_error, with the
// file's first problem.
StoryScript EmbeddedScript(std::string_view bytes);

inline StoryScript TrekfootScript() {
  return EmbeddedScript(TrekfootStoryFile());
}
inline StoryScript MotoradScript() {
  return EmbeddedScript(MotoradStoryFile());
}
inline StoryScript JobsheetScript() {
  return EmbeddedScript(JobsheetStoryFile());
}
inline StoryScript WooScript() {
  return EmbeddedScript(WooStoryFile());
}
inline StoryScript BlabbyScript() {
  return EmbeddedScript(BlabbyStoryFile());
}

}  // namespace stories
