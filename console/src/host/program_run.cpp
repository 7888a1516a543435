#include "host/program_run.hpp"

#include <cstdio>
#include <exception>

namespace console {

int RunConsole(const ConsolePorts& ports, const ProgramRun& program, Console::HandOver hand_over,
               std::string& unseen) {
  Console console(ports, program.name);
  if (program.setup) program.setup(console);
  console.SetHandOver(std::move(hand_over));
  const int exit_code = console.Run(program.script);
  unseen = console.UnseenMessage();
  return exit_code;
}

int GuardInternalError(std::string_view name, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    // Only a fault of the program itself gets here; the terminal is already given back.
    std::fprintf(stderr, "%.*s: internal error: %s\n", static_cast<int>(name.size()), name.data(),
                 error.what());
    return 70;
  }
}

}  // namespace console
