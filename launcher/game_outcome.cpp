/*
 * Turns the result of starting or running a program into message lines, where an empty list means
 * there is nothing to report. Own files get their special exit codes read first, and every other
 * result falls through to the wording used for games.
 */
#include "game_outcome.hpp"

#include <sys/wait.h>

#include "console/program_menu.hpp"

namespace launcher {

std::vector<std::string> UnstartableMessage(std::string_view name, const std::string& path,
                                            console::ProgramFile file) {
  const std::string game(name);
  switch (file) {
    case console::ProgramFile::Ready:
      return {};
    case console::ProgramFile::Missing:
      return {"Cannot start " + game + ": it is not installed next to the menu.",
              "Missing: " + path};
    case console::ProgramFile::NotExecutable:
      return {"Cannot start " + game + ": the file is not an executable program.", "File: " + path};
  }
  return {};
}

std::vector<std::string> OutcomeMessage(std::string_view name, int wait_status) {
  const std::string game(name);
  // Tested before the wait macros, because -1 is not a wait status and they would decode it as if
  // it were one.
  if (wait_status == -1) return {"Cannot start " + game + ": the system would not run it."};
  if (WIFSIGNALED(wait_status)) {
    const int signal_number = WTERMSIG(wait_status);
    const std::string description = console::SignalDescription(signal_number);
    return {game + " was stopped by signal " + std::to_string(signal_number) +
            (!description.empty() ? " (" + description + ")" : std::string()) + "."};
  }
  if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) != 0) {
    return {game + " ended with exit code " + std::to_string(WEXITSTATUS(wait_status)) + "."};
  }
  return {};
}

std::vector<std::string> OwnFileOutcomeMessage(std::string_view name, int wait_status) {
  const std::string story(name);
  // Only a normal exit has an exit code to compare; signals, failed starts and other codes go on
  // to OutcomeMessage.
  if (wait_status != -1 && WIFEXITED(wait_status)) {
    if (WEXITSTATUS(wait_status) == 1) {
      return {"Cannot play " + story + ": it changed and does not check now."};
    }
    if (WEXITSTATUS(wait_status) == 2) {
      return {"Cannot play " + story + ": it changed and cannot be read now."};
    }
  }
  return OutcomeMessage(name, wait_status);
}

std::string KeepEnd(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  // Too narrow for the dots and any text, and width - 3 below would wrap around for a width under
  // 3. With width 8, "/usr/games" becomes "...games".
  if (width <= 3) return text.substr(text.size() - width);
  return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace launcher
