// Running a program on this process's own terminal, keyboard, sound and printer.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "platform/descriptors.hpp"
#include "platform/fd_stream.hpp"
#include "platform/printer_setting.hpp"
#include "platform/process_platform.hpp"
#include "runtime/console_runtime.hpp"

namespace console {

int RunProgram(std::string_view name, const std::function<void()>& script,
               const std::function<void(Console&)>& setup) {
  OpenClosedStandardDescriptors();
  try {
    int exit_code = 0;
    std::string unseen;
    const std::unique_ptr<Printer> printer = PrinterFromSetting(std::getenv("WORDGAMES_PRINTER"));
    {
      ProcessPlatform platform(*printer);
      Console console(platform.Ports(), name);
      if (setup) setup(console);
      console.SetHandOver(
          [&](const std::vector<std::string>& argv) { return platform.HandOver(argv); });
      exit_code = console.Run(script);
      unseen = console.UnseenMessage();
    }
    // The terminal is the shell's again: what the alternate screen took with it goes here.
    if (!unseen.empty()) WriteAll(STDOUT_FILENO, unseen + "\n");
    // A job lost at the end has no screen left to stop the program on: it is told, and the
    // exit code stays what it is.
    if (const std::string failure = printer->Finish(); !failure.empty()) {
      WriteAll(STDERR_FILENO, std::string(program_invocation_short_name) + ": " + failure + "\n");
    }
    return exit_code;
  } catch (const std::exception& error) {
    // Only a fault of the program itself gets here; the terminal is already given back.
    std::fprintf(stderr, "%.*s: internal error: %s\n", static_cast<int>(name.size()), name.data(),
                 error.what());
    return 70;
  }
}

}  // namespace console
