#pragma once
// The story files the menu offers after the six games: the player's own folder and the
// stories installed with the games.

#include <optional>
#include <string>
#include <vector>

#include "stories/story_file.hpp"

namespace launcher {

// The player's folder, $XDG_DATA_HOME/wordgames/stories, or ~/.local/share/wordgames/stories
// when that is unset, empty or not an absolute path (as the XDG rules say); none without
// either. Then the installed folder, found from the folder of the menu's executable.
std::vector<std::string> StoryFolders(const char* xdg_data_home, const char* home,
                                      const std::string& own_directory);

struct ShelfStory {
  std::string path;
  std::string file_name;
  std::string title;  // empty when the file has none that checks
  // The first thing that keeps the file from playing, formatted with the file's name.
  std::optional<std::string> problem;
};

// Every *.story file in the folders, sorted by title (the file's name when it has no title),
// ignoring case. A file in an earlier folder hides one of the same name in a later folder.
std::vector<ShelfStory> ListStories(const std::vector<std::string>& folders);

}  // namespace launcher
