#pragma once
// The ways a running program stops early, as exceptions that unwind to the program frame.

#include <cstdint>
#include <string_view>

namespace console {

// Error codes of the run-time error report.
enum ErrorCode : std::uint16_t {
  kIllegalFunctionCall = 5,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kDeviceIoError = 57,
  kInputPastEndOfFile = 62,
  kDeviceUnavailable = 68,
  kBreak = 0xFFFF,  // the error code a user break leaves; it has no message of its own
};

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
