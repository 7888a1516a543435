// The menu of the word games: shows the six programs, runs the one the player picks on this
// terminal and comes back when it ends. Written as the games are, a plain script of console
// calls with a statement hook before each; the screens are statement lists run with the hook
// before each of their statements.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
#include "quiz_file.hpp"
#include "stories/story_file.hpp"
#include "story_commands.hpp"
#include "story_entries.hpp"
#include "story_shelf.hpp"
#include "story_source.hpp"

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

// Checks the story chosen and plays it, `wordgames play FILE`, as a game is run. The file is
// checked here, so that the menu can tell what keeps it from playing, and is handed to the
// player open, so that the story checked is the story played even if the file is replaced.
// The lines of a message about a story that does not play are cut to `width`.
std::vector<std::string> RunStoryFile(launcher::StoryShelf& shelf, int story,
                                      std::size_t width = launcher::kBarWidth - 2) {
  StatementHook();
  const std::string name(shelf.FileName(story));
  const int fd = ::open(shelf.Path(story).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  launcher::StorySource source;
  if (fd < 0) {
    source.error = std::strerror(errno);
  } else {
    source = launcher::ReadStorySource(fd);
  }
  StatementHook();
  if (!source.readable) {
    shelf.Checked(story, launcher::StoryState::Unreadable,
                  name + ": cannot be read: " + source.error);
  } else {
    const std::vector<text_file::Problem> problems =
        name.ends_with(".quiz") ? quiz::ParseQuizFile(source.bytes).problems
                                : stories::CheckStoryFile(source.bytes).problems;
    if (problems.empty()) {
      shelf.Checked(story, launcher::StoryState::Good);
    } else {
      shelf.Checked(story, launcher::StoryState::Broken,
                    text_file::FormatProblem(name, problems.front()));
    }
  }
  source = {};
  std::vector<std::string> message = launcher::UnplayableMessage(shelf, story, width);
  if (message.empty()) {
    StatementHook();
    // Handed over open, so that the file played is the file checked.
    const int status = RunHandedOver(
        {console::ThisProgram(), "play", console::HandedOverFile(fd, shelf.Path(story))});
    message = launcher::StoryOutcomeMessage(name, status);
  }
  if (fd >= 0) ::close(fd);
  return message;
}

launcher::StoryShelf FindStories(const std::string& directory) {
  return launcher::StoryShelf::List(
      launcher::StoryFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                             std::getenv("XDG_DATA_DIRS"), directory),
      [] { StatementHook(); });
}

void Menu() {
  StatementHook();
  const std::string directory = console::ThisProgramFolder();
  StatementHook();
  launcher::StoryList stories{FindStories(directory), 0};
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
      const int story = step.highlighted - launcher::kFirstStoryEntry;
      message = RunStoryFile(stories.shelf, story);
      // A story that did not play keeps what its check found.
      if (stories.shelf.State(story) != launcher::StoryState::Good) continue;
    }
    // A story written while the menu waited shows up when the player comes back.
    StatementHook();
    stories.shelf = FindStories(directory);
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
  const std::string directory = console::ThisProgramFolder();
  StatementHook();
  launcher::StoryShelf shelf = FindStories(directory);
  console::Runner lines;
  lines.Run(launcher::PlainMenuIntroduction());
  const console::Variable choice{"choice", console::ValueKind::Text};
  std::vector<std::string> message;
  for (;;) {
    lines.Run(launcher::PlainMenuList(message, shelf));
    std::optional<launcher::MenuStep> step;
    while (!step) {
      lines.Run(statements::Read(launcher::PlainMenuPrompt(shelf.Count()), NoQuestionMark, choice));
      StatementHook();
      step = launcher::ChooseFromLine(lines.variables()[choice.name].text, shelf.Count());
    }
    if (step->action == launcher::MenuAction::Quit) break;
    StatementHook();
    if (step->highlighted < launcher::kFirstStoryEntry) {
      message = RunGame(directory, step->highlighted);
    } else {
      const int story = step->highlighted - launcher::kFirstStoryEntry;
      // Lines are not cut here: the whole problem is read out.
      message = RunStoryFile(shelf, story, std::string::npos);
      // A story that did not play keeps what its check found.
      if (shelf.State(story) != launcher::StoryState::Good) continue;
    }
    StatementHook();
    shelf = FindStories(directory);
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
  const std::string keys = launcher::NumberKeys() +
                           ", or choose with Up and Down and press Enter; Esc or Q quits. In "
                           "plain mode, type the entry's number and Enter. The games run from "
                           "the folder the menu is in; each has its own --help.";
  const ProgramHelp help{"wordgames",
                         "The menu of six word games for a room full of people: a warm-up quiz "
                         "and five stories, and stories of your own from story files.",
                         keys,
                         "       wordgames [--plain] play [--] FILE    play a story file\n"
                         "       wordgames check [--] FILE...          check story files\n"};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Script);
}
