#pragma once
// The kinds of file of one's own, one entry each: the suffix that tells the kind, how such a
// file is checked and how it is played. The menu lists the files of every kind,
// `wordgames check` and `play` take them, and the menu checks and plays them through here.

#include <span>
#include <string_view>
#include <vector>

#include "text_file/problems.hpp"

namespace launcher {

// What a check of a file found, each in the order of their places in the file.
struct FileCheck {
  std::vector<text_file::Problem> problems;  // none for a file that plays
  std::vector<text_file::Problem> warnings;  // what plays, but maybe not as meant
};

struct FileKind {
  std::string_view suffix;  // ".story"
  FileCheck (*check)(std::string_view bytes);
  // Plays a file that checks as a program of its own on the console; its exit code.
  int (*play)(std::string_view bytes);
};

// In the order they are tried; the first is the kind of a file whose name has no kind's
// suffix.
std::span<const FileKind> FileKinds();

// Whether the menu lists a file of this name: one ending in a kind's suffix.
bool IsOwnFileName(std::string_view name);

// The kind of the file at `path`, by its suffix; for a file handed over open, by the name it
// was opened by.
const FileKind& KindOf(std::string_view path);

}  // namespace launcher
