#pragma once
// What one key does on the menu. Entries 0 to 5 are the games, entry 6 is "Quit".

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

}  // namespace launcher
