/*
 * Asks the kernel for a window's columns and rows, and passes on a size with one zero side.
 */
#include "terminal/measure_terminal.hpp"

#include <sys/ioctl.h>

namespace console {

std::optional<TerminalSize> MeasureTerminal(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
  if (size.ws_col == 0 && size.ws_row == 0) return std::nullopt;
  return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace console
