#pragma once
// What one key does on the menu. Entries 0 to 5 are the games, then come the story files, if
// any, and the last entry is "Quit" (entry 6 without story files).

#include <optional>
#include <string_view>

#include "console/key_event.hpp"

namespace launcher {

inline constexpr int kQuitEntry = 6;
inline constexpr int kEntryCount = 7;

enum class MenuAction { Stay, Run, Quit };

struct MenuStep {
  MenuAction action = MenuAction::Stay;
  int highlighted = 0;  // the entry highlighted afterwards; for Run, the game to run
  friend bool operator==(const MenuStep&, const MenuStep&) = default;
};

MenuStep ChooseFromKey(int highlighted, console::KeyEvent key);

// The menu with `stories` story files listed between the games and Quit: the same keys, and
// PgUp and PgDn move a page of stories.
inline constexpr int kFirstStoryEntry = 6;
inline constexpr int kStoryRows = 5;  // stories shown at a time
MenuStep ChooseFromKey(int highlighted, console::KeyEvent key, int stories);
inline int QuitEntry(int stories) {
  return kFirstStoryEntry + stories;
}

// What a line typed in plain mode chooses: an entry's number (1 for the first, the last for
// Quit) or Q, blanks around it allowed; nothing for any other line, which is asked again.
std::optional<MenuStep> ChooseFromLine(std::string_view line, int stories);

// The first story shown (0 for the first story file): the one shown before, moved as little as
// keeps the highlighted entry in view when it is a story.
int FirstShownStory(int first_shown, int highlighted, int stories);

}  // namespace launcher
