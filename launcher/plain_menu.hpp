#pragma once
// The menu in plain mode, for screen readers, braille displays and logs: a numbered list of
// lines, printed once each time the menu comes back, and a prompt that takes the number. Every
// line is read aloud, so there is no box drawing, no line of blanks and no blank at a line's
// end, and nothing speaks of keys a typed line cannot carry.

#include <string>
#include <vector>

#include "console/statement.hpp"
#include "shelf.hpp"

namespace launcher {

// The title and what the menu is for, printed when it starts.
console::Statements PlainMenuIntroduction();

// The message about the last choice (UTF-8), if any, then one line an entry, numbered from 1:
// the games, the files of one's own, Quit.
console::Statements PlainMenuList(const std::vector<std::string>& message, const Shelf& shelf);

// One entry's line of that list (code page 437): its number, then the game's name and what
// it is, the story's title, or Quit. Also what a screen reader says of the drawn menu's bar.
std::string PlainMenuEntry(int entry, const Shelf& shelf);

// "Choose 1 to N: ", N the number of the last entry.
std::string PlainMenuPrompt(int stories);

}  // namespace launcher
