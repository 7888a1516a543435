/*
 * Forwards a menu's requests to the current console, looked up anew on each call.
 */
#include "console/program_menu.hpp"

#include "errors/run_time_error.hpp"
#include "runtime/console_runtime.hpp"

namespace console {

KeyEvent ReadKey() {
  KeyEvent key = CurrentConsole().WaitKey();
  // Key 3 without modifiers leaves as a UserBreak exception, so callers never receive it.
  if (key.key == 3 && key.mods == kModNone) throw UserBreak{};
  return key;
}

bool PlaysInLines() {
  return CurrentConsole().PlaysInLines();
}

void TellMenu(std::string_view highlighted, std::string_view message) {
  CurrentConsole().TellMenu(highlighted, message);
}

int RunHandedOver(const std::vector<std::string>& argv) {
  return CurrentConsole().RunHandedOver(argv);
}

}  // namespace console
