#pragma once
// The console operations that the programs are written in. A program is a plain script of
// these calls, run by RunProgram; it calls StatementHook before each of its statements.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "console/input_field.hpp"
#include "console/print_end.hpp"

namespace console {

using console::PrintEnd;
inline constexpr PrintEnd EndLine = PrintEnd::EndLine;
inline constexpr PrintEnd Adjacent = PrintEnd::Adjacent;
inline constexpr PrintEnd NextZone = PrintEnd::NextZone;

void SetWidth(int columns);
void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt,
              std::optional<int> border = std::nullopt);
void ClearScreen();
void PrintText(std::string_view text, PrintEnd end);
void PrintNumber(std::int16_t value, PrintEnd end);
void Beep();
void LineInput(std::string_view prompt, InputOptions options,
               std::initializer_list<InputField> fields);
void PlayTune(std::string_view text);
// Acts on the user's break, pause and printer-echo keys; the source line it is called from names
// the statement in a run-time error report.
void StatementHook(unsigned line = __builtin_LINE());
[[noreturn]] void EndProgram();
[[noreturn]] void FatalError(std::uint16_t code);

class Console;

// Runs a program's script on the console of this process and returns its exit code, which is
// always 0. `name` is the program's name as its report shows it (upper case, up to 8). The
// script is any callable, so a program hands it what it plays (a story read from a file) in
// the callable itself. `setup` prepares the console before the script runs: a program that
// plays melodies passes WithTunes (console_tunes.hpp, in the console_sound library).
int RunProgram(std::string_view name, const std::function<void()>& script,
               const std::function<void(Console&)>& setup = {});

}  // namespace console
