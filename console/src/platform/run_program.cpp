// Running a program on this process's own terminal, keyboard, sound and printer.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "host/program_run.hpp"
#include "platform/process_platform.hpp"
#include "printers/printer_setting.hpp"
#include "process/descriptors.hpp"
#include "process/fd_stream.hpp"

namespace console {

int RunProgram(std::string_view name, const std::function<void()>& script,
               const std::function<void(Console&)>& setup) {
  OpenClosedStandardDescriptors();
  return GuardInternalError(name, [&] {
    int exit_code = 0;
    std::string unseen;
    const std::unique_ptr<Printer> printer = PrinterFromSetting(std::getenv("WORDGAMES_PRINTER"));
    {
      ProcessPlatform platform(*printer);
      exit_code = RunConsole(
          platform.Ports(), {name, script, setup},
          [&](const std::vector<std::string>& argv) { return platform.HandOver(argv); }, unseen);
    }
    // The terminal is the shell's again: what the alternate screen took with it goes here.
    if (!unseen.empty()) WriteAll(STDOUT_FILENO, unseen + "\n");
    // A job lost at the end has no screen left to stop the program on: it is told, and the
    // exit code stays what it is.
    if (const std::string failure = printer->Finish(); !failure.empty()) {
      WriteAll(STDERR_FILENO, std::string(program_invocation_short_name) + ": " + failure + "\n");
    }
    return exit_code;
  });
}

}  // namespace console
