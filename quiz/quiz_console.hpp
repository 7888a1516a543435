#pragma once
// The console operations the quiz uses, as an interface: the program's own console in the game,
// a recording stand-in in the runner's tests.

#include <memory>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace gramlet {

class QuizConsole {
 public:
  virtual ~QuizConsole() = default;
  virtual void StatementHook(unsigned line) = 0;  // the source line of the statement
  virtual void SetColor(int foreground, int background) = 0;
  virtual void SetWidth(int columns) = 0;
  virtual void ClearScreen() = 0;
  virtual void PrintText(std::string_view text, console::PrintEnd end) = 0;
  virtual void Beep() = 0;
  // One LineInput with one field.
  virtual void ReadText(std::string_view prompt, console::InputOptions options,
                        std::string& value) = 0;
  virtual void ReadReal(std::string_view prompt, console::InputOptions options, float& value) = 0;
  virtual void PlayTune(std::string_view text) = 0;
  // Does not return.
  virtual void EndProgram() = 0;
};

// Forwards to the console of the running program.
std::unique_ptr<QuizConsole> MakeProgramConsole();

}  // namespace gramlet
