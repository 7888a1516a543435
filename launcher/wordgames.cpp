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
#include "plain_menu.hpp"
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

// Plays a story file as its own program, `wordgames play FILE`, as a game is run. The lines
// of a message about a story that does not check are cut to `width`.
std::vector<std::string> RunStoryFile(const launcher::ShelfStory& story,
                                      std::size_t width = launcher::kBarWidth - 2) {
  StatementHook();
  if (story.problem) return launcher::UnplayableMessage(story, width);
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

// The menu in plain lines: the numbered list once each time the menu comes back, and the
// prompt again, alone, after a line that chooses nothing.
void PlainMenu() {
  StatementHook();
  const std::string directory = launcher::OwnDirectory();
  StatementHook();
  std::vector<launcher::ShelfStory> stories = FindStories(directory);
  console::Runner lines;
  lines.Run(launcher::PlainMenuIntroduction());
  const console::Variable choice{"choice", console::VariableKind::Text};
  std::vector<std::string> message;
  for (;;) {
    lines.Run(launcher::PlainMenuList(message, stories));
    const int count = static_cast<int>(stories.size());
    std::optional<launcher::MenuStep> step;
    while (!step) {
      lines.Run(statements::Read(launcher::PlainMenuPrompt(count), NoQuestionMark, choice));
      StatementHook();
      step = launcher::ChooseFromLine(lines.variables()[choice.name].text, count);
    }
    if (step->action == launcher::MenuAction::Quit) break;
    StatementHook();
    if (step->highlighted < launcher::kFirstStoryEntry) {
      message = RunGame(directory, step->highlighted);
    } else {
      // Lines are not cut here: the whole problem is read out.
      message =
          RunStoryFile(stories[step->highlighted - launcher::kFirstStoryEntry], std::string::npos);
    }
    StatementHook();
    stories = FindStories(directory);
  }
  EndProgram();
}

// Plain mode is decided once, here: each menu is written for one mode.
void Script() {
  StatementHook();
  if (PlaysInLines()) {
    PlainMenu();
  } else {
    Menu();
  }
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
                         "quits. In plain mode, type the entry's number and Enter. The games run "
                         "from the folder the menu is in; each has its own --help.",
                         "       wordgames [--plain] play [--] FILE    play a story file\n"
                         "       wordgames check [--] FILE...          check story files\n"};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Script);
}
