#pragma once
// What a running program asks its players for, told as it runs to whoever listens: a story's
// groups of asks at its start, the variable each line read fills, and the question that a read
// answers where no group says it (the quiz's). What it prints is the console's to tell, once for
// every listener. The browser's page deals a story's asks to the players' phones and labels the
// screen reader's text field through it; nothing listens in a terminal, and with no observer the
// programs run exactly as without one.

#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // The question printed before the next line read, which that read answers (code page 437).
  virtual void Question(std::string_view question) = 0;
};

// The one observer of the module's programs, or none (the default).
void SetAskObserver(AskObserver* observer);
AskObserver* CurrentAskObserver();

}  // namespace console
