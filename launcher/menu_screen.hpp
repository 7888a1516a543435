#pragma once
// What the menu shows: its title, the games, the files of one's own, Quit, the message about
// the last game and the key help, as the statements that draw them.

#include <cstddef>
#include <string>
#include <vector>

#include "console/statement.hpp"
#include "shelf.hpp"

namespace launcher {

// The width of an entry's bar and of a message line.
inline constexpr std::size_t kBarWidth = 74;

// The files of one's own on the menu, and which of them the rows show.
struct ShelfView {
  Shelf shelf;
  int first_shown = 0;
  int Count() const { return shelf.Count(); }
};

// The whole menu with `highlighted` in its bar and up to two message lines (UTF-8, drawn in
// the screen's characters) above the key help.
console::Statements MenuScreen(int highlighted, const std::vector<std::string>& message,
                               const ShelfView& stories);

}  // namespace launcher
