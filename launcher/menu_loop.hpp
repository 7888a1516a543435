#pragma once
// The menu's loop, written as the games are: statements that the console's runner runs, on
// the running console in the program and on a recorder in the tests, so that every poll, key,
// screen and program it runs is in its transcript. Each menu is written for one mode.

#include <string>

#include "console/statement.hpp"

namespace launcher {

// The menu on the screen, with the games of `directory` (the folder they are installed in)
// and the files of one's own: until Quit, which ends the program.
void ScreenMenu(const std::string& directory, console::Operations& out = console::RunningConsole());

// The menu in plain lines: the numbered list once each time the menu comes back, and the
// prompt again, alone, after a line that chooses nothing.
void PlainMenu(const std::string& directory, console::Operations& out = console::RunningConsole());

}  // namespace launcher
