/*
 * Joins fixed text and decimal parameters into sequences; `present` is not looked at here.
 */
#include "render/terminal_capabilities.hpp"

namespace console {

std::string NumberedSequence::With(int first) const {
  return prefix + std::to_string(first + add) + suffix;
}

std::string NumberedSequence::With(int first, int second) const {
  // With add 1 and swapped, (3, 7) gives a = 8, b = 4.
  const int a = (swapped ? second : first) + add;
  const int b = (swapped ? first : second) + add;
  return prefix + std::to_string(a) + middle + std::to_string(b) + suffix;
}

TerminalCapabilities XtermCapabilities() {
  return TerminalCapabilities{};
}

}  // namespace console
