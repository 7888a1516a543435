#pragma once
// The files of one's own the menu offers after the games, stories and quizzes alike (a kind
// of file_kinds.hpp each): the player's own folder, the shared data folders and the files
// installed with the games. Listing reads only the first lines
// of each file, for its title, and keeps a few bytes for each: the menu's first screen costs
// the same however large the files are, and little for each file it does not show. A file is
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
std::vector<std::string> ShelfFolders(const char* xdg_data_home, const char* home,
                                      const char* xdg_data_dirs, const std::string& own_directory);

// What is known of a listed file.
enum class OwnFileState : std::uint8_t {
  Unchecked,   // listed by its title, not yet checked
  Good,        // checked and playable
  Broken,      // checked: it does not check
  Unreadable,  // it cannot be read (a folder, a fifo, gone, not allowed)
};

class Shelf {
 public:
  Shelf() = default;

  // Every file of a kind of file_kinds.hpp in the folders, sorted by the text it is listed by (its
  // title, or its file name when it has none), ignoring case. A file in an earlier folder hides one
  // of the same name in a later folder; a folder met twice is read once. `poll` runs every few
  // hundred files, so that the break keys are heard in a folder of any size.
  static Shelf List(const std::vector<std::string>& folders,
                    const std::function<void()>& poll = {});

  int Count() const { return static_cast<int>(entries_.size()); }
  std::string_view FileName(int file) const;
  // The text the file is listed and sorted by, in code page 437: its title, or its file name
  // in the screen's characters.
  std::string_view Listed(int file) const;
  // Whether the file gave a title.
  bool HasTitle(int file) const;
  // Whether another file is listed by the same text (ignoring case), so that only their file
  // names tell them apart.
  bool ListedAlike(int file) const;
  std::string Path(int file) const;
  // The folder the file was listed from.
  std::string_view Folder(int file) const;
  OwnFileState State(int file) const { return entries_[static_cast<std::size_t>(file)].state; }
  // Why the file does not play (UTF-8, with the file's name in front); empty when nothing is
  // known against it.
  std::string Problem(int file) const;

  // What a check of the file found.
  void Checked(int file, OwnFileState state, std::string problem = {});

  // Adds a file as listing would find it, before Sort; for building shelves in tests.
  void Add(const std::string& folder, std::string_view file_name, std::string_view title,
           OwnFileState state = OwnFileState::Unchecked, std::string problem = {});
  // Drops the names an earlier folder has already, then sorts.
  void Sort();

 private:
  struct Entry {
    std::uint32_t at = 0;       // of the file name in the texts, the listed text right after it
    std::uint32_t problem = 0;  // 1 + its index in problems_, 0 for none
    std::uint8_t name_length = 0;
    std::uint8_t listed_length = 0;
    std::uint8_t folder = 0;
    OwnFileState state = OwnFileState::Unchecked;
    bool titled = false;
  };
  const char* Text(const Entry& entry) const;
  std::uint8_t FolderIndex(const std::string& folder);

  // The names and listed texts in blocks of a fixed size, so that the shelf grows without
  // copying what it holds (a growing text would hold its old and new self at once).
  std::vector<std::string> blocks_;
  std::vector<Entry> entries_;
  std::vector<std::string> folders_;
  std::vector<std::string> problems_;  // of the few files checked or unreadable
};

}  // namespace launcher
