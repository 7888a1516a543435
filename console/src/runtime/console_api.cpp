// The program-facing operations: each acts on the console of the running program.
#include "console/console.hpp"
#include "errors/run_time_error.hpp"
#include "input/line_input.hpp"
#include "runtime/console_runtime.hpp"

namespace console {

// Like every operation here, this aborts the process when no Console::Run is active.
void SetWidth(int columns) {
  CurrentConsole().Screen().SetWidth(columns);
}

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
  CurrentConsole().Screen().Beep();
}

void LineInput(std::string_view prompt, InputOptions options,
               std::initializer_list<InputField> fields) {
  Console& console = CurrentConsole();
  // Only the first field decides whether a number is asked for; with no fields the answer counts
  // as text.
  console.Asking(prompt, fields.size() > 0 && fields.begin()->kind() != ValueKind::Text);
  ReadLine(console.Screen(), console, console.connection(), prompt, options,
           std::span<const InputField>(fields.begin(), fields.size()));
}

// Throws std::logic_error if the console was given no tune player.
void PlayTune(std::string_view text) {
  CurrentConsole().Tunes().Play(text);
}

// Keeps the low 16 bits of the line for the error report's address (258 shows as 0102), then
// polls, which may block during a pause or throw UserBreak.
void StatementHook(unsigned line) {
  CurrentConsole().StatementHook(line);
}

// Unwinds the script to Console::Run, which leaves the error code at 0, so the end steps wait for
// no key.
void EndProgram() {
  throw ProgramEnd{};
}

// Console::Run catches this, stores the code and writes the report before the end steps.
void FatalError(std::uint16_t code) {
  throw RunTimeError{code};
}

}  // namespace console
