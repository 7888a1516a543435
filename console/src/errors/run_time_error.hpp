#pragma once
// The ways a running program stops early, as exceptions that unwind to the program frame.

#include <cstdint>
#include <string_view>

namespace console {

// Error codes of the run-time error report.
inline constexpr std::uint16_t kIllegalFunctionCall = 5;
inline constexpr std::uint16_t kDeviceTimeout = 24;
inline constexpr std::uint16_t kDeviceFault = 25;
inline constexpr std::uint16_t kOutOfPaper = 27;
inline constexpr std::uint16_t kDeviceIoError = 57;
inline constexpr std::uint16_t kInputPastEndOfFile = 62;
inline constexpr std::uint16_t kDeviceUnavailable = 68;
// The error code a user break leaves; it has no message of its own.
inline constexpr std::uint16_t kBreak = 0xFFFF;

// The message of an error code; "Unprintable error" for a code without one.
std::string_view ErrorMessage(std::uint16_t code);

// Thrown by any console operation that stops the program with a run-time error report.
struct RunTimeError {
  std::uint16_t code;
};

// Thrown when the user breaks the program (Ctrl+Break, or Ctrl+C in the line editor).
struct UserBreak {};

// Unwinds the script when the terminal is gone: the program ends without a word, and draws
// nothing more on a terminal that may be a shell's again.
struct TerminalLost {};

}  // namespace console
