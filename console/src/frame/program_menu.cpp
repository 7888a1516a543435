/*
 * Reads single keys and runs other programs through the current console.
 */
#include "console/program_menu.hpp"

#include "frame/console_runtime.hpp"
#include "frame/run_time_error.hpp"

namespace console {

KeyEvent ReadKey() {
  KeyEvent key = CurrentConsole().WaitKey();
  // Ctrl+C, code 3 without modifiers, never reaches the caller as a key.
  if (key.key == 3 && key.mods == kModNone) throw UserBreak{};
  return key;
}

int RunHandedOver(const std::vector<std::string>& argv) {
  return CurrentConsole().RunHandedOver(argv);
}

}  // namespace console
