#pragma once
// What one key does on the menu. The first entries are the games (0 to kGameCount - 1), then
// come the files of one's own, if any, and the last entry is "Quit" (entry kGameCount without
// them).

#include <optional>
#include <string>
#include <string_view>

#include "console/key_event.hpp"
#include "game_catalogue.hpp"

namespace launcher {

inline constexpr int kQuitEntry = kGameCount;
// A game and Quit are each chosen by one digit.
static_assert(kQuitEntry + 1 <= 9, "the menu's digit keys reach nine entries");

// Remove: Del on a file of one's own, which the menu removes from the player's folder once the
// player says so.
enum class MenuAction { Stay, Run, Quit, Remove };

struct MenuStep {
  MenuAction action = MenuAction::Stay;
  int highlighted = 0;  // the entry highlighted afterwards; for Run, the game to run
  friend bool operator==(const MenuStep&, const MenuStep&) = default;
};

MenuStep ChooseFromKey(int highlighted, console::KeyEvent key);

// The menu with `stories` files of one's own listed between the games and Quit: the same
// keys, and PgUp and PgDn move a page of them.
inline constexpr int kFirstOwnFileEntry = kGameCount;
// The files of one's own shown at a time, and the page PgUp and PgDn move by: the rows the
// games leave on the screen (see menu_screen.cpp).
inline constexpr int kOwnFilesShown = 11 - kGameCount;
MenuStep ChooseFromKey(int highlighted, console::KeyEvent key, int stories);
inline int QuitEntry(int stories) {
  return kFirstOwnFileEntry + stories;
}

// What a line typed in plain mode chooses: an entry's number (1 for the first, the last for
// Quit) or Q, blanks around it allowed; nothing for any other line, which is asked again.
std::optional<MenuStep> ChooseFromLine(std::string_view line, int stories);

// "Press 1 to N": N the number of Quit, which the key N chooses.
std::string NumberKeys();

// The first story shown (0 for the first story file): the one shown before, moved as little as
// keeps the highlighted entry in view when it is a story.
int FirstShownOwnFile(int first_shown, int highlighted, int stories);

}  // namespace launcher
