// The menu of the word games: shows the games, runs the one the player picks on this
// terminal and comes back when it ends. Its loop (menu_loop.cpp) is written as the games are,
// statements run by the console's runner.
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.hpp"
#include "console/console.hpp"
#include "console/program_menu.hpp"
#include "console/statement.hpp"
#include "file_commands.hpp"
#include "menu_choice.hpp"
#include "menu_loop.hpp"

using namespace console;

namespace {

// Plain mode is decided once, here: each menu is written for one mode.
void Script() {
  Runner program;
  program.Run(statements::Poll());
  const std::string directory = ThisProgramFolder();
  if (PlaysInLines()) {
    launcher::PlainMenu(directory);
  } else {
    launcher::ScreenMenu(directory);
  }
}

}  // namespace

// The menu's own subcommands, `play` and `check`, take the arguments that are not console
// switches.
static std::optional<int> MenuSubcommand(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"wordgames"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return launcher::RunFileCommand(static_cast<int>(argv.size()), argv.data());
}

int main(int argc, char** argv) {
  const std::string keys = launcher::NumberKeys() +
                           ", or choose with Up and Down and press Enter; Esc or Q quits. In "
                           "plain mode, type the entry's number and Enter. The games run from "
                           "the folder the menu is in; each has its own --help.";
  const std::string summary = "The menu of the " + std::to_string(launcher::kGameCount) +
                              " word games for a room full of people, and of story and quiz "
                              "files of your own.";
  const ProgramHelp help{
      "wordgames", summary, keys,
      "       wordgames [--plain] play [--] FILE    play a story or quiz file\n"
      "       wordgames check [--] FILE...          check story and quiz files\n"};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Script);
}
