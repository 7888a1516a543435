// The browser's module: the menu and the six games linked together. Each program's own main,
// compiled under a name of its own, is what the menu starts; the module starts the menu.
#include <emscripten.h>

#include <array>

#include "console/web_programs.hpp"

int wordgames_main_wordgames(int argc, char** argv);
int wordgames_main_gramlet(int argc, char** argv);
int wordgames_main_trekfoot(int argc, char** argv);
int wordgames_main_motorad(int argc, char** argv);
int wordgames_main_jobsheet(int argc, char** argv);
int wordgames_main_woo(int argc, char** argv);
int wordgames_main_blabby(int argc, char** argv);

// clang-format off
EM_JS(void, wordgames_page_ended, (int code), {
  if (Module.wordgamesEnded) Module.wordgamesEnded(code);
});
// clang-format on

namespace {

constexpr std::array<console::WebProgram, 7> kPrograms{{
    {"wordgames", wordgames_main_wordgames},
    {"gramlet", wordgames_main_gramlet},
    {"trekfoot", wordgames_main_trekfoot},
    {"motorad", wordgames_main_motorad},
    {"jobsheet", wordgames_main_jobsheet},
    {"woo", wordgames_main_woo},
    {"blabby", wordgames_main_blabby},
}};

}  // namespace

int main() {
  console::SetWebPrograms(kPrograms);
  const int code = console::StartWebProgram("wordgames");
  // The page learns that the menu has ended: main's return after the flow was suspended and
  // resumed reaches no exit handler of its own.
  wordgames_page_ended(code);
  return code;
}
