#pragma once
// The menu's words for a game that could not be started or did not end well.

#include <string>
#include <string_view>
#include <vector>

#include "console/program_menu.hpp"

namespace launcher {

// Message lines for a game whose file is not fit to run; none for a ready one.
std::vector<std::string> UnstartableMessage(std::string_view name, const std::string& path,
                                            console::ProgramFile file);

// Message lines for how a game ended, from RunHandedOver's result (a wait status, or -1
// when the game could not be started); none for a normal end with code 0.
std::vector<std::string> OutcomeMessage(std::string_view name, int wait_status);

// The same for a story file played by `wordgames play`, whose exit codes say that the file no
// longer checks (1) or can no longer be read (2): it changed after the menu checked it.
std::vector<std::string> OwnFileOutcomeMessage(std::string_view name, int wait_status);

// The text shortened from the left to at most `width` characters, with "..." in front, so
// that the end of a long path stays readable.
std::string KeepEnd(const std::string& text, std::size_t width);

}  // namespace launcher
