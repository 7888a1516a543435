#pragma once
// The titles of the story and quiz files that come with the games, as the menu lists them.

#include <string>
#include <vector>

#include "shelf.hpp"

namespace launcher_test {

// The first `count` of them in the menu's order, those it shows before any scrolling.
inline std::vector<std::string> FirstShippedTitles(int count) {
  const launcher::Shelf shelf = launcher::Shelf::List({WORDGAMES_STORY_FILES_DIR});
  std::vector<std::string> titles;
  for (int file = 0; file < shelf.Count() && file < count; ++file) {
    titles.emplace_back(shelf.Listed(file));
  }
  return titles;
}

}  // namespace launcher_test
