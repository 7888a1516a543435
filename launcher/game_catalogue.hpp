#pragma once
// The programs the menu offers, in the order it shows them: the quiz first, as the warm-up.

#include <array>
#include <string_view>

namespace launcher {

struct Game {
  std::string_view name;         // the executable's file name
  std::string_view description;  // one line on the menu
};

inline constexpr int kGameCount = 6;

const std::array<Game, kGameCount>& Games();

}  // namespace launcher
