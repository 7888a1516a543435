#pragma once
// The console operations a story script uses, as an interface: the program's own console in a
// game, a recording stand-in in the runner's tests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace stories {

class StoryConsole {
 public:
  virtual ~StoryConsole() = default;
  virtual void StatementHook(unsigned line) = 0;  // the script line of the statement
  virtual void SetWidth(int columns) = 0;
  virtual void SetColor(int foreground, int background) = 0;
  virtual void ClearScreen() = 0;
  virtual void PrintText(std::string_view text, console::PrintEnd end) = 0;
  virtual void PrintNumber(std::int16_t value, console::PrintEnd end) = 0;
  virtual void Beep() = 0;
  // One LineInput with one field.
  virtual void ReadText(std::string_view prompt, console::InputOptions options,
                        std::string& value) = 0;
  virtual void ReadInteger(std::string_view prompt, console::InputOptions options,
                           std::int16_t& value) = 0;
  // Does not return.
  virtual void EndProgram() = 0;
};

// Forwards to the console of the running program.
std::unique_ptr<StoryConsole> MakeProgramConsole();

}  // namespace stories
