#pragma once
// The programs the menu offers, in the order it shows them: those of games.list, the quiz
// first, as the warm-up.

#include <array>

#include "games/game_list.hpp"

namespace launcher {

using Game = games::ListedGame;

inline constexpr int kGameCount = static_cast<int>(games::kGames.size());

inline const std::array<Game, kGameCount>& Games() {
  return games::kGames;
}

}  // namespace launcher
