#pragma once
// The size of a terminal window, as the kernel reports it.

#include <optional>

namespace console {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// TIOCGWINSZ on fd; none when fd is no terminal or its size was never set (0 x 0).
std::optional<TerminalSize> MeasureTerminal(int fd);

}  // namespace console
