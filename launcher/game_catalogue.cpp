/*
 * Holds the menu's fixed table of games, where a game's position is its entry number: position 0
 * runs on key 1 and is printed as 1 in both menus.
 */
#include "game_catalogue.hpp"

namespace launcher {

const std::array<Game, kGameCount>& Games() {
  // Both menus fit the name into ten columns, so a longer one would lose its end there.
  static constexpr std::array<Game, kGameCount> kGames{{
      {"gramlet", "The warm-up: a quiz on nouns, verbs, adverbs, adjectives"},
      {"trekfoot", "Today's Athletic Shoes: whatever became of tennis shoes"},
      {"motorad", "Car for Sale: an advertisement for a used car"},
      {"jobsheet", "Help Wanted: a large company seeks an individual"},
      {"woo", "Personal Ad from a man in the room"},
      {"blabby", "Dear Blabby: a letter to an advice column"},
  }};
  return kGames;
}

}  // namespace launcher
