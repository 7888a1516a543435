#pragma once
// Operations beyond the games' own, for a program that lets the player choose the others.

#include <string>
#include <vector>

#include "console/key_event.hpp"

namespace console {

// Whether the program plays in plain lines (plain mode: a terminal that cannot place its
// cursor, or WORDGAMES_PLAIN): the screen is not drawn, and keys come as typed lines, so a
// menu is a numbered list to choose from by number.
bool PlaysInLines();

// Waits for one key as the line editor does (the screen shown, pause and printer echo acted
// on); a user break stops the program as at any statement.
KeyEvent ReadKey();

// Hands the terminal to another program until it ends, then takes it back and redraws the
// screen. Returns the program's wait status, or -1 when it could not be started.
int RunHandedOver(const std::vector<std::string>& argv);

}  // namespace console
