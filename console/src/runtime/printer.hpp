#pragma once
// The device that printer echo writes to.

#include <string>
#include <string_view>

namespace console {

class Printer {
 public:
  virtual ~Printer() = default;
  // Throws RunTimeError with the printer message that fits the failure.
  virtual void Write(std::string_view bytes) = 0;
  // Printer echo has been switched off: what was echoed so far is one finished piece of work.
  // Throws like Write.
  virtual void EchoEnded() {}
  // The program has ended and given the terminal back: what is still gathered is handed over.
  // Returns what went wrong, for standard error (there is no screen left to report it on),
  // or nothing when all went to the printer.
  virtual std::string Finish() { return {}; }
};

}  // namespace console
