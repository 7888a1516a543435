#pragma once
// The menu's drawing as data: a list of statements, each one console operation, and the line of
// the menu's source that writes it. RunStatements places the poll before every one of them, so
// the drawing code holds no polls of its own.

#include <string>
#include <variant>
#include <vector>

#include "console/console.hpp"

namespace launcher {

struct SetColorStatement {
  int foreground;
  int background;
};
struct SetWidthStatement {
  int columns;
};
struct ClearScreenStatement {};
struct PrintStatement {
  std::string text;
  console::PrintEnd end;
};

using ScreenAction =
    std::variant<SetColorStatement, SetWidthStatement, ClearScreenStatement, PrintStatement>;

// The line names the statement in a run-time error report.
struct ScreenStatement {
  ScreenAction action;
  unsigned line = 0;
};

using ScreenStatements = std::vector<ScreenStatement>;

// The console operations the statements use: the running program's console in the menu, a
// recording stand-in in the tests.
class ScreenConsole {
 public:
  virtual ~ScreenConsole() = default;
  virtual void StatementHook(unsigned line) = 0;
  virtual void SetColor(int foreground, int background) = 0;
  virtual void SetWidth(int columns) = 0;
  virtual void ClearScreen() = 0;
  virtual void PrintText(std::string_view text, console::PrintEnd end) = 0;
};

// Forwards to the console of the running program.
ScreenConsole& ProgramScreen();

// Each statement in order, with the poll before it.
void RunStatements(const ScreenStatements& statements, ScreenConsole& out = ProgramScreen());

// The makers the drawing is written in, named as the statements they stand for.
namespace screen {

using console::Adjacent;
using console::EndLine;

ScreenStatement SetColor(int foreground, int background, unsigned line = __builtin_LINE());
ScreenStatement SetWidth(int columns, unsigned line = __builtin_LINE());
ScreenStatement ClearScreen(unsigned line = __builtin_LINE());
ScreenStatement Print(std::string text, console::PrintEnd end, unsigned line = __builtin_LINE());

}  // namespace screen

}  // namespace launcher
