#pragma once
// The menu's words for the story files it lists.

#include <string>
#include <vector>

#include "story_shelf.hpp"

namespace launcher {

// The entry's text after the three-column margin, `width` characters.
std::string StoryEntryText(const ShelfStory& story, std::size_t width);

// The message lines for a story file that does not check, each at most `width` characters
// (a long problem is cut at its end, where the least of it is lost); none for one that does.
std::vector<std::string> UnplayableMessage(const ShelfStory& story, std::size_t width);

}  // namespace launcher
