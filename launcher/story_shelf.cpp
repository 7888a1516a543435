/*
 * Finds the *.story files in an ordered list of folders and examines each one it keeps, giving a
 * list sorted by title without regard to case. The order of the folders matters: a file name met
 * first hides the same name in a later folder. A file that cannot be read or has problems stays in
 * the list, with its first problem beside it.
 */
#include "story_shelf.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "story_source.hpp"

#ifndef WORDGAMES_STORIES_FROM_PROGRAMS
#define WORDGAMES_STORIES_FROM_PROGRAMS "../share/wordgames/stories"
#endif

namespace launcher {
namespace {

// Enough for any party; a folder with more does not slow the menu down without end.
constexpr std::size_t kMaxStories = 1000;

std::string Lower(const std::string& text) {
  std::string lower = text;
  // tolower is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

ShelfStory Examine(const std::filesystem::path& path) {
  ShelfStory story;
  story.path = path.string();
  story.file_name = path.filename().string();
  const StorySource source = ReadStorySource(story.path);
  if (!source.readable) {
    story.problem = story.file_name + ": cannot be read: " + source.error;
    return story;
  }
  const stories::StoryFile file = stories::ParseStoryFile(source.bytes);
  story.title = file.title;
  if (!file.problems.empty()) {
    story.problem = stories::FormatProblem(story.file_name, file.problems.front());
  }
  return story;
}

}  // namespace

std::vector<std::string> StoryFolders(const char* xdg_data_home, const char* home,
                                      const std::string& own_directory) {
  std::vector<std::string> folders;
  // A relative path is passed over and the home folder is tried, as if the variable were unset.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    folders.push_back(std::string(xdg_data_home) + "/wordgames/stories");
  } else if (home != nullptr && home[0] != '\0') {
    folders.push_back(std::string(home) + "/.local/share/wordgames/stories");
  }
  if (!own_directory.empty()) {
    folders.push_back(own_directory + "/" + WORDGAMES_STORIES_FROM_PROGRAMS);
  }
  return folders;
}

std::vector<ShelfStory> ListStories(const std::vector<std::string>& folders) {
  std::vector<ShelfStory> stories;
  std::set<std::string> names;
  std::set<std::filesystem::path> seen_folders;
  for (const std::string& folder : folders) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    // A folder that cannot be resolved is skipped. The canonical path also catches one folder
    // reached twice, through a link or "..".
    if (error || !seen_folders.insert(canonical).second) continue;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(canonical, error), end; !error && it != end;
         it.increment(error)) {
      const std::filesystem::path& path = it->path();
      if (path.extension() == ".story" && !path.filename().string().starts_with(".")) {
        found.push_back(path);
      }
    }
    // Directories come in no fixed order; sorting settles which files are kept when the limit is
    // reached.
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& path : found) {
      if (stories.size() >= kMaxStories) break;
      // Tested before Examine, so a hidden file is not read; a broken file still hides later ones
      // of its name.
      if (!names.insert(path.filename().string()).second) continue;
      stories.push_back(Examine(path));
    }
  }
  auto key = [](const ShelfStory& story) {
    return Lower(story.title.empty() ? story.file_name : story.title);
  };
  // Stable, so that equal titles keep the order of their folders, then of their paths.
  std::stable_sort(stories.begin(), stories.end(),
                   [&](const ShelfStory& a, const ShelfStory& b) { return key(a) < key(b); });
  return stories;
}

}  // namespace launcher
