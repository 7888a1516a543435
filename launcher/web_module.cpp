// The browser's module: the menu and the games linked together. Each program's own main,
// compiled under a name of its own, is what the menu starts; the module starts the menu.
#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "games/game_mains.hpp"

// clang-format off
EM_JS(void, wordgames_page_ended, (int code), {
  if (Module.wordgamesEnded) Module.wordgamesEnded(code);
});
// clang-format on

// The page asks for its plain page with --plain, which holds for every program the menu starts,
// as the menu's own --plain does.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--plain") ::setenv("WORDGAMES_PLAIN", "1", 1);
  }
  console::SetWebPrograms(games::kPrograms);
  const int code = console::StartWebProgram("wordgames");
  // The page learns that the menu has ended: main's return after the flow was suspended and
  // resumed reaches no exit handler of its own.
  wordgames_page_ended(code);
  return code;
}
