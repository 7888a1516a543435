// The browser's module: the menu and the games linked together. Each program's own main,
// compiled under a name of its own, is what the menu starts; the module starts the menu.
#include <emscripten.h>

#include "games/game_mains.hpp"

// clang-format off
EM_JS(void, wordgames_page_ended, (int code), {
  if (Module.wordgamesEnded) Module.wordgamesEnded(code);
});
// clang-format on

int main() {
  console::SetWebPrograms(games::kPrograms);
  const int code = console::StartWebProgram("wordgames");
  // The page learns that the menu has ended: main's return after the flow was suspended and
  // resumed reaches no exit handler of its own.
  wordgames_page_ended(code);
  return code;
}
