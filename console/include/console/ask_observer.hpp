#pragma once
// What a running program asks its players for, told as it runs to whoever listens: a story's
// groups of asks at its start, the variable each line read fills, and each item it prints. The
// browser's page deals a story's asks to the players' phones through it; nothing listens in a
// terminal, and with no observer the programs run exactly as without one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/print_end.hpp"
#include "console/statement.hpp"

namespace console {

// One group of a story's asks, as its input screen shows it (code page 437 text).
struct AskGroup {
  std::string prompt;           // the group's prompt lines joined by a blank, empty ones left out
  std::string entry_prompt;     // what stands before the first entry on its row ("? " included)
  std::vector<Variable> slots;  // one read each, in order
};

class AskObserver {
 public:
  virtual ~AskObserver() = default;
  // At the start of a story, before its first statement.
  virtual void Asks(std::span<const AskGroup> groups) = 0;
  // A line read into `variable` starts (it is asked again after a refused line, silently).
  virtual void Reading(const Variable& variable) = 0;
  // A printed item: text, or a number as PrintNumber shows it.
  virtual void Printed(std::string_view text, PrintEnd end) = 0;
  virtual void PrintedNumber(std::int16_t value, PrintEnd end) = 0;
};

// The one observer of the module's programs, or none (the default).
void SetAskObserver(AskObserver* observer);
AskObserver* CurrentAskObserver();

}  // namespace console
