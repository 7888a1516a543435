#pragma once
// The size of a terminal window, as the kernel reports it.

#include <optional>

#include "render/terminal_size.hpp"

namespace console {

// TIOCGWINSZ on fd; none when fd is no terminal or its size was never set (0 x 0).
std::optional<TerminalSize> MeasureTerminal(int fd);

}  // namespace console
