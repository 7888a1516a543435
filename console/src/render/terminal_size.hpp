#pragma once
// The size of a terminal window in cells.

namespace console {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

}  // namespace console
