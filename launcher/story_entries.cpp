#include "story_entries.hpp"

namespace launcher {
namespace {

// Cut to `width` characters with "..." at the end; `text` has one byte a character.
std::string Fitted(std::string text, std::size_t width) {
  // With width 10, a text of twelve characters keeps seven and gets the three dots; one of exactly
  // ten stays whole.
  if (text.size() > width) text = text.substr(0, width > 3 ? width - 3 : 0) + "...";
  return text;
}

}  // namespace

std::string StoryEntryText(const ShelfStory& story, std::size_t width) {
  // The title stands where the games' names do, after the blanks of the number column.
  std::string text = "    ";
  if (story.problem) {
    text += story.file_name + "  (does not check)";
  } else {
    text += story.title;
  }
  text = Fitted(text, width);
  text.resize(width, ' ');
  return text;
}

std::vector<std::string> UnplayableMessage(const ShelfStory& story, std::size_t width) {
  if (!story.problem) return {};
  return {Fitted("Cannot play " + story.file_name + ": it does not check.", width),
          Fitted(*story.problem, width)};
}

}  // namespace launcher
