#pragma once
// The programs of games.list, for the tests that go through every program.

#include <string>
#include <utility>
#include <vector>

#include "games/game_list.hpp"

namespace support {

// The games, in the menu's order.
inline std::vector<std::string> GameNames() {
  std::vector<std::string> names;
  for (const games::ListedGame& game : games::kGames) names.emplace_back(game.name);
  return names;
}

// The menu, then the games.
inline std::vector<std::string> ProgramNames() {
  std::vector<std::string> names{"wordgames"};
  for (std::string& name : GameNames()) names.push_back(std::move(name));
  return names;
}

// The menu's Quit entry on the screen, numbered after the games of games.list.
inline std::string QuitEntryText() {
  return std::to_string(games::kGames.size() + 1) + "  Quit";
}

}  // namespace support
