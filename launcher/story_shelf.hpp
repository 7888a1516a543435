#pragma once
// The story files the menu offers after the six games: the player's own folder, the shared
// data folders and the stories installed with the games. Listing reads only the first lines
// of each file, for its title, and keeps a few bytes for each: the menu's first screen costs
// the same however large the files are, and little for each file it does not show. A story is
// checked when it is chosen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The player's folder, $XDG_DATA_HOME/wordgames/stories, or ~/.local/share/wordgames/stories
// when that is unset, empty or not an absolute path (as the XDG rules say); then
// wordgames/stories in each absolute folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share
// when unset or empty); then the installed folder, found from the folder of the menu's
// executable.
std::vector<std::string> StoryFolders(const char* xdg_data_home, const char* home,
                                      const char* xdg_data_dirs, const std::string& own_directory);

// What is known of a listed story.
enum class StoryState : std::uint8_t {
  Unchecked,   // listed by its title, not yet checked
  Good,        // checked and playable
  Broken,      // checked: it does not check
  Unreadable,  // it cannot be read (a folder, a fifo, gone, not allowed)
};

class StoryShelf {
 public:
  StoryShelf() = default;

  // Every *.story file in the folders, sorted by the text it is listed by (its title, or its
  // file name when it has none), ignoring case. A file in an earlier folder hides one of the
  // same name in a later folder; a folder met twice is read once. `poll` runs every few
  // hundred files, so that the break keys are heard in a folder of any size.
  static StoryShelf List(const std::vector<std::string>& folders,
                         const std::function<void()>& poll = {});

  int Count() const { return static_cast<int>(entries_.size()); }
  std::string_view FileName(int story) const;
  // The text the story is listed and sorted by, in code page 437: its title, or its file name
  // in the screen's characters.
  std::string_view Listed(int story) const;
  // Whether the file gave a title.
  bool HasTitle(int story) const;
  std::string Path(int story) const;
  StoryState State(int story) const { return entries_[static_cast<std::size_t>(story)].state; }
  // Why the story does not play (UTF-8, with the file's name in front); empty when nothing is
  // known against it.
  std::string Problem(int story) const;

  // What a check of the story found.
  void Checked(int story, StoryState state, std::string problem = {});

  // Adds a story as listing would find it, before Sort; for building shelves in tests.
  void Add(const std::string& folder, std::string_view file_name, std::string_view title,
           StoryState state = StoryState::Unchecked, std::string problem = {});
  // Drops the names an earlier folder has already, then sorts.
  void Sort();

 private:
  struct Entry {
    std::uint32_t at = 0;       // of the file name in the texts, the listed text right after it
    std::uint32_t problem = 0;  // 1 + its index in problems_, 0 for none
    std::uint8_t name_length = 0;
    std::uint8_t listed_length = 0;
    std::uint8_t folder = 0;
    StoryState state = StoryState::Unchecked;
    bool titled = false;
  };
  const char* Text(const Entry& entry) const;
  std::uint8_t FolderIndex(const std::string& folder);

  // The names and listed texts in blocks of a fixed size, so that the shelf grows without
  // copying what it holds (a growing text would hold its old and new self at once).
  std::vector<std::string> blocks_;
  std::vector<Entry> entries_;
  std::vector<std::string> folders_;
  std::vector<std::string> problems_;  // of the few stories checked or unreadable
};

}  // namespace launcher
