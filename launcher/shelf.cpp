/*
 * Finds the player's own files in a list of folders and keeps them as a compact list sorted for
 * the menu. List walks the folders in order, GlanceAt looks in each file for a title, and Add
 * packs its name and listed text into shared blocks. Sort comes last, because it settles which of
 * several files with one name stays. From then on a file is known by its position, which the
 * methods use unchecked: it must lie from 0 to Count() - 1, and a later Add or Sort can change
 * which file it means.
 */
#include "shelf.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "file_kinds.hpp"
#include "shelf_entries.hpp"
#include "stories/story_file.hpp"

#ifndef WORDGAMES_STORIES_FROM_PROGRAMS
// Taken from the folder of the executable; a build may define another path.
#define WORDGAMES_STORIES_FROM_PROGRAMS "../share/wordgames/stories"
#endif

namespace launcher {
namespace {

// An entry's place is block number times this size plus the offset in the block, so Add and Text
// must use the same value.
constexpr std::size_t kBlockBytes = 1 << 16;
// The most of a file read for its title: the header's first lines, comments included.
constexpr std::size_t kTitleSearchBytes = 1 << 16;
constexpr int kFilesBetweenPolls = 256;
// An entry keeps its folder's index in one byte; 255 folders take the indexes 0 to 254.
constexpr std::size_t kMaxFolders = 255;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lexical order of the texts in lower case, without making lower-case copies.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    // Compared as unsigned bytes, so that code page 437 letters above 127 come after ASCII whether
    // or not char is signed. Only A to Z are folded.
    const auto x = static_cast<unsigned char>(Lower(a[i]));
    const auto y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Glance {
  bool readable = false;
  std::string error;  // why not
  std::string title;  // code page 437; empty when the first lines give none
};

std::string NotAPlainFile(const struct stat& info) {
  return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
}

// The title from a file's first lines: reads up to its title line or its "story:" line,
// never more than kTitleSearchBytes. Non-blocking, so that a named pipe cannot hold the menu.
// `type` is the folder entry's: a plain file needs no look at its status, so a file costs an
// open, a read and a close.
Glance GlanceAt(int folder, const char* name, unsigned char type) {
  Glance glance;
  if (type == DT_DIR) {
    glance.error = "it is a folder";
    return glance;
  }
  if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN) {
    glance.error = "it is not a plain file";
    return glance;
  }
  const int fd = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    glance.error = std::strerror(errno);
    return glance;
  }
  struct stat info {};
  // A link or an entry of unknown type is judged by what was opened, through the descriptor. If
  // fstat fails, the zeroed info reads as no plain file.
  if (type != DT_REG && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    glance.error = NotAPlainFile(info);
    ::close(fd);
    return glance;
  }
  glance.readable = true;
  // The title is near the top: the first read is short.
  std::array<char, 4096> buffer{};
  std::size_t next_read = 512;
  std::string line;  // a line that goes on past the buffer
  std::size_t read_so_far = 0;
  bool done = false;
  while (!done && read_so_far < kTitleSearchBytes) {
    const ssize_t got = ::read(fd, buffer.data(), next_read);
    if (got < 0 && errno == EINTR) continue;
    // The end of the file and a failed read both just end the search: the file stays readable and,
    // without a title, is listed by its name.
    if (got <= 0) break;
    next_read = buffer.size();
    read_so_far += static_cast<std::size_t>(got);
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
    while (!done && !chunk.empty()) {
      const std::size_t end = chunk.find('\n');
      // Without a line feed, `end` is npos and the whole rest of the chunk is taken; `line` keeps
      // it until the next read brings the remainder, so a line split between two reads is still
      // parsed as one.
      line.append(chunk.substr(0, end));
      if (end == std::string_view::npos) break;
      chunk.remove_prefix(end + 1);
      const stories::HeaderLineTitle seen = stories::TitleOfHeaderLine(line);
      if (seen.kind == stories::HeaderLineTitle::Kind::Title) glance.title = seen.title;
      done = seen.kind != stories::HeaderLineTitle::Kind::Other;
      line.clear();
    }
  }
  // The last line of a file that ends without a line feed.
  if (!done && read_so_far < kTitleSearchBytes && !line.empty()) {
    const stories::HeaderLineTitle seen = stories::TitleOfHeaderLine(line);
    if (seen.kind == stories::HeaderLineTitle::Kind::Title) glance.title = seen.title;
  }
  ::close(fd);
  return glance;
}

}  // namespace

std::vector<std::string> ShelfFolders(const char* xdg_data_home, const char* home,
                                      const char* xdg_data_dirs, const std::string& own_directory) {
  std::vector<std::string> folders;
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    folders.push_back(std::string(xdg_data_home) + "/wordgames/stories");
  } else if (home != nullptr && home[0] != '\0') {
    folders.push_back(std::string(home) + "/.local/share/wordgames/stories");
  }
  const std::string_view dirs = xdg_data_dirs != nullptr && xdg_data_dirs[0] != '\0'
                                    ? std::string_view(xdg_data_dirs)
                                    : std::string_view("/usr/local/share:/usr/share");
  // For "/a:b:/c" the parts start at 0, 3 and 5; "b" is relative and dropped, and after "/c" `at`
  // becomes 8, past the size of 7, which ends the loop.
  for (std::size_t at = 0; at <= dirs.size();) {
    std::size_t end = dirs.find(':', at);
    if (end == std::string_view::npos) end = dirs.size();
    const std::string_view dir = dirs.substr(at, end - at);
    // Relative entries are ignored, as the XDG rules say.
    if (dir.starts_with('/')) folders.push_back(std::string(dir) + "/wordgames/stories");
    at = end + 1;
  }
  if (!own_directory.empty()) {
    folders.push_back(own_directory + "/" + WORDGAMES_STORIES_FROM_PROGRAMS);
  }
  return folders;
}

Shelf Shelf::List(const std::vector<std::string>& folders, const std::function<void()>& poll) {
  Shelf shelf;
  std::vector<std::string> seen;
  int files = 0;
  for (const std::string& folder : folders) {
    // Resolving links and ".." gives each folder one spelling: with the default path, programs in
    // /usr/bin lead to /usr/share/wordgames/stories, which the shared folders may have named
    // already. A folder that does not exist is passed over here.
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (resolved == nullptr) continue;
    const std::string real(resolved);
    std::free(resolved);
    if (std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
    seen.push_back(real);
    if (shelf.folders_.size() >= kMaxFolders) break;
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    // On success the stream owns the descriptor and closedir closes it; on failure it must be
    // closed by hand.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
      continue;
    }
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      // The files of every kind are listed together.
      if (name.starts_with('.') || !IsOwnFileName(name)) {
        continue;
      }
      // The count runs on across folders, so many small folders reach a poll as well: before the
      // 256th file, the 512th and so on.
      if (poll && ++files % kFilesBetweenPolls == 0) poll();
      const Glance glance = GlanceAt(::dirfd(dir), entry->d_name, entry->d_type);
      if (glance.readable) {
        shelf.Add(real, name, glance.title);
      } else {
        // An unreadable file is still listed, under its file name, so that the menu can tell why
        // it does not play.
        shelf.Add(real, name, glance.title, OwnFileState::Unreadable,
                  std::string(name) + ": cannot be read: " + glance.error);
      }
    }
    ::closedir(dir);
  }
  shelf.Sort();
  return shelf;
}

const char* Shelf::Text(const Entry& entry) const {
  // A place of 65636 is block 1, offset 100. No null ends the text; the entry's lengths do.
  return blocks_[entry.at / kBlockBytes].data() + entry.at % kBlockBytes;
}

std::string_view Shelf::FileName(int file) const {
  const Entry& entry = entries_[static_cast<std::size_t>(file)];
  return {Text(entry), entry.name_length};
}

std::string_view Shelf::Listed(int file) const {
  const Entry& entry = entries_[static_cast<std::size_t>(file)];
  return {Text(entry) + entry.name_length, entry.listed_length};
}

bool Shelf::HasTitle(int file) const {
  return entries_[static_cast<std::size_t>(file)].titled;
}

// Sorted by the listed text, the files listed alike stand together.
bool Shelf::ListedAlike(int file) const {
  const auto same = [&](int other) {
    return other >= 0 && other < Count() && other != file &&
           CompareIgnoringCase(Listed(other), Listed(file)) == 0;
  };
  return same(file - 1) || same(file + 1);
}

std::string Shelf::Path(int file) const {
  const Entry& entry = entries_[static_cast<std::size_t>(file)];
  return folders_[entry.folder] + "/" + std::string(FileName(file));
}

std::string_view Shelf::Folder(int file) const {
  return folders_[entries_[static_cast<std::size_t>(file)].folder];
}

std::string Shelf::Problem(int file) const {
  const Entry& entry = entries_[static_cast<std::size_t>(file)];
  return entry.problem == 0 ? std::string() : problems_[entry.problem - 1];
}

// A file has at most one slot in problems_, and a new reason overwrites the old. The first reason
// stored makes the size 1, so the entry keeps 1 and finds it at index 0. An empty reason sets the
// entry back to 0 and leaves the old text unused.
void Shelf::Checked(int file, OwnFileState state, std::string problem) {
  Entry& entry = entries_[static_cast<std::size_t>(file)];
  entry.state = state;
  if (problem.empty()) {
    entry.problem = 0;
  } else if (entry.problem != 0) {
    problems_[entry.problem - 1] = std::move(problem);
  } else {
    problems_.push_back(std::move(problem));
    entry.problem = static_cast<std::uint32_t>(problems_.size());
  }
}

// Folders are numbered in the order they first give a file, and Sort takes the lower number as the
// one that wins.
std::uint8_t Shelf::FolderIndex(const std::string& folder) {
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (folders_[i] == folder) return static_cast<std::uint8_t>(i);
  }
  folders_.push_back(folder);
  return static_cast<std::uint8_t>(folders_.size() - 1);
}

void Shelf::Add(const std::string& folder, std::string_view file_name, std::string_view title,
                OwnFileState state, std::string problem) {
  const std::string shown = title.empty() ? ScreenText(file_name) : std::string(title);
  // Both texts are cut to 255 bytes because their lengths are kept in one byte each.
  const std::string_view name = file_name.substr(0, 255);
  const std::string_view listed = std::string_view(shown).substr(0, 255);
  const std::size_t size = name.size() + listed.size();
  // The name and the listed text must lie side by side in one block. With 65500 bytes used, 60
  // more would pass 65536, so a new block starts and the entry's place is a multiple of the block
  // size. Together they take at most 510 bytes, so an empty block has room.
  if (blocks_.empty() || blocks_.back().size() + size > kBlockBytes) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockBytes);
  }
  std::string& block = blocks_.back();
  Entry entry;
  entry.at = static_cast<std::uint32_t>((blocks_.size() - 1) * kBlockBytes + block.size());
  block.append(name);
  block.append(listed);
  entry.name_length = static_cast<std::uint8_t>(name.size());
  entry.listed_length = static_cast<std::uint8_t>(listed.size());
  entry.folder = FolderIndex(folder);
  entry.titled = !title.empty();
  entries_.push_back(entry);
  // The entry must be in the list before this, since Checked finds it by its position.
  Checked(Count() - 1, state, std::move(problem));
}

void Shelf::Sort() {
  const auto name = [&](const Entry& entry) {
    return std::string_view(Text(entry), entry.name_length);
  };
  const auto listed = [&](const Entry& entry) {
    return std::string_view(Text(entry) + entry.name_length, entry.listed_length);
  };
  // The first folder's file of each name stays.
  std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    // Names are compared with their case here, so "Cat" and "cat" both stay. Equal names end up
    // side by side with the earliest folder first, which is the one that unique keeps.
    const int by_name = name(a).compare(name(b));
    return by_name != 0 ? by_name < 0 : a.folder < b.folder;
  });
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [&](const Entry& a, const Entry& b) { return name(a) == name(b); }),
                 entries_.end());
  // Being stable, this leaves files listed alike in the order of their names. Only entries move;
  // the texts stay in their blocks, those of dropped files included.
  std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    return CompareIgnoringCase(listed(a), listed(b)) < 0;
  });
}

}  // namespace launcher
