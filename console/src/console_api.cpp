// The program-facing operations: each acts on the console of the running program.
#include "console/console.hpp"
#include "console/console_runtime.hpp"
#include "console/run_time_error.hpp"

namespace console {

void SetWidth(int columns) {
  CurrentConsole().Screen().SetWidth(columns);
}

// The optionals go on as they came, so what an omitted colour means is settled by the screen.
void SetColor(std::optional<int> foreground, std::optional<int> background,
              std::optional<int> border) {
  CurrentConsole().Screen().SetColor(foreground, background, border);
}

void ClearScreen() {
  CurrentConsole().Screen().ClearScreen();
}

void PrintText(std::string_view text, PrintEnd end) {
  CurrentConsole().Screen().PrintText(text, end);
}

void PrintNumber(std::int16_t value, PrintEnd end) {
  CurrentConsole().Screen().PrintNumber(value, end);
}

void Beep() {
  CurrentConsole().Beep();
}

void StatementHook(std::source_location where) {
  CurrentConsole().StatementHook(where);
}

// Leaves by exception, so nothing after the call runs; a catch-all on the way that does not
// rethrow would keep the program going.
void EndProgram() {
  throw ProgramEnd{};
}

// Carries the code alone; ErrorMessage gives the words, so 5 reads "Illegal function call".
void FatalError(std::uint16_t code) {
  throw RunTimeError{code};
}

}  // namespace console
