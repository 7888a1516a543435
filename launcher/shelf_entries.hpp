#pragma once
// The menu's words for the files of one's own it lists.

#include <string>
#include <string_view>
#include <vector>

#include "shelf.hpp"

namespace launcher {

// UTF-8 text (a file name, a message) in the screen's characters, code page 437, one byte a
// character: a character the screen lacks, or a byte that is not UTF-8, stands as '?'.
std::string ScreenText(std::string_view utf8);

// The text the file is listed by, with its file name after it where another file is listed by
// the same text: two stories of one title are told apart.
std::string ListedText(const Shelf& shelf, int file);

// The entry's text after the three-column margin, `width` characters of code page 437: the
// text the file is listed by, and "(does not check)" once it is known not to.
std::string ShelfEntryText(const Shelf& shelf, int file, std::size_t width);

// The message lines (UTF-8) for a file known not to play; none for one that may. Each is at
// most `width` characters once on the screen: a long problem is cut at its end, where the
// least of it is lost.
std::vector<std::string> UnplayableMessage(const Shelf& shelf, int file, std::size_t width);

// Message lines (UTF-8) cut as UnplayableMessage cuts them, for the screen's bar.
std::vector<std::string> FittedMessage(std::vector<std::string> lines, std::size_t width);

}  // namespace launcher
