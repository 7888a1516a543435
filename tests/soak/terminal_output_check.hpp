#pragma once
// Whether what a program wrote to its terminal is made only of what a screen renderer writes:
// text in valid UTF-8, carriage returns, line feeds, bells and well-formed escape sequences.
// Anything else (a stray control byte, an echoed key sequence cut short, broken UTF-8) is
// garbage on the player's screen.

#include <optional>
#include <string>
#include <string_view>

namespace soak {

// The first fault found, with its offset, or none.
std::optional<std::string> FirstForeignByte(std::string_view output);

}  // namespace soak
