// The menu of the word games: shows the six programs, runs the one the player picks on this
// terminal and comes back when it ends. Written as the games are, a plain script of console
// calls with a statement hook before each; the screens are statement lists run with the hook
// before each of their statements.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.hpp"
#include "console/console.hpp"
#include "console/program_menu.hpp"
#include "console/statement.hpp"
#include "game_catalogue.hpp"
#include "game_files.hpp"
#include "game_outcome.hpp"
#include "menu_choice.hpp"
#include "menu_screen.hpp"
#include "story_commands.hpp"
#include "story_entries.hpp"
#include "story_shelf.hpp"

using namespace console;

namespace {

// Runs one game and gives the menu's message about it: none when it ended as games do.
std::vector<std::string> RunGame(const std::string& directory, int game) {
  const std::string_view name = launcher::Games()[game].name;
  const std::string path = directory + "/" + std::string(name);
  StatementHook();
  const launcher::GameFile file = launcher::CheckGameFile(path);
  if (file != launcher::GameFile::Ready) return launcher::UnstartableMessage(name, path, file);
  StatementHook();
  const int status = RunHandedOver({path});
  return launcher::OutcomeMessage(name, status);
}

// Plays a story file as its own program, `wordgames play FILE`, as a game is run.
std::vector<std::string> RunStoryFile(const launcher::ShelfStory& story) {
  StatementHook();
  if (story.problem) return launcher::UnplayableMessage(story, launcher::kBarWidth - 2);
  StatementHook();
  const int status = RunHandedOver({launcher::OwnExecutable(), "play", story.path});
  return launcher::OutcomeMessage(story.file_name, status);
}

std::vector<launcher::ShelfStory> FindStories(const std::string& directory) {
  return launcher::ListStories(
      launcher::StoryFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), directory));
}

void Menu() {
  StatementHook();
  const std::string directory = launcher::OwnDirectory();
  StatementHook();
  launcher::StoryList stories{FindStories(directory)};
  console::Runner screen;
  screen.Run(statements::SetWidth(80));
  int highlighted = 0;
  std::vector<std::string> message;
  for (;;) {
    screen.Run(launcher::MenuScreen(highlighted, message, stories));
    StatementHook();
    const launcher::MenuStep step =
        launcher::ChooseFromKey(highlighted, ReadKey(), stories.Count());
    StatementHook();
    highlighted = step.highlighted;
    stories.first_shown =
        launcher::FirstShownStory(stories.first_shown, highlighted, stories.Count());
    if (step.action == launcher::MenuAction::Quit) break;
    StatementHook();
    message.clear();
    if (step.action != launcher::MenuAction::Run) continue;
    if (step.highlighted < launcher::kFirstStoryEntry) {
      message = RunGame(directory, step.highlighted);
    } else {
      message = RunStoryFile(stories.files[step.highlighted - launcher::kFirstStoryEntry]);
    }
    // A story written while the menu waited shows up when the player comes back.
    StatementHook();
    stories.files = FindStories(directory);
    highlighted = std::min(highlighted, launcher::QuitEntry(stories.Count()));
    stories.first_shown =
        launcher::FirstShownStory(stories.first_shown, highlighted, stories.Count());
  }
  screen.Run({statements::SetColor(7, 0), statements::ClearScreen()});
  EndProgram();
}

}  // namespace

// The menu's own subcommands, `play` and `check`, take the arguments that are not console
// switches.
static std::optional<int> MenuSubcommand(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"wordgames"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return launcher::RunStoryCommand(static_cast<int>(argv.size()), argv.data());
}

int main(int argc, char** argv) {
  const ProgramHelp help{"wordgames",
                         "The menu of six word games for a room full of people: a warm-up quiz "
                         "and five stories, and stories of your own from story files.",
                         "Press 1 to 7, or choose with Up and Down and press Enter; Esc or Q "
                         "quits. The games run from the folder the menu is in; each has its own "
                         "--help.",
                         "       wordgames [--plain] play [--] FILE    play a story file\n"
                         "       wordgames check [--] FILE...          check story files\n"};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Menu);
}
