#pragma once
// What every platform's RunProgram does the same way around its own devices: the console of
// the program's run, the program's setup, its way to start another program, the run, and the
// guard that turns a fault of the program itself into a report.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/console_runtime.hpp"

namespace console {

// A program as RunProgram is given it.
struct ProgramRun {
  std::string_view name;
  const std::function<void()>& script;
  const std::function<void(Console&)>& setup;
};

// Runs the program on a console of `ports`; returns its exit code, and in `unseen` what the
// end gives back once the screen is gone (Console::UnseenMessage).
int RunConsole(const ConsolePorts& ports, const ProgramRun& program, Console::HandOver hand_over,
               std::string& unseen);

// Runs `run`, the whole of one program's run on a platform: an exception out of it is told on
// standard error as the program's internal error, with exit code 70.
int GuardInternalError(std::string_view name, const std::function<int()>& run);

}  // namespace console
