// The menu of the word games: shows the six programs, runs the one the player picks on this
// terminal and comes back when it ends. Written as the games are, a plain script of console
// calls with a statement hook before each.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.hpp"
#include "console/console.hpp"
#include "console/program_menu.hpp"
#include "game_catalogue.hpp"
#include "game_files.hpp"
#include "game_outcome.hpp"
#include "menu_choice.hpp"
#include "story_commands.hpp"
#include "story_entries.hpp"
#include "story_shelf.hpp"

using namespace console;

namespace {

constexpr int kBackground = 1;  // blue
constexpr int kText = 7;
constexpr int kBright = 15;
constexpr int kAccent = 14;  // yellow
constexpr int kBarText = 0;
constexpr int kBarBackground = 3;    // cyan
constexpr int kAlarmBackground = 4;  // red
constexpr std::size_t kMargin = 3;
constexpr std::size_t kBarWidth = 74;

// Code page 437 glyphs.
constexpr char kPointer = '\x10';
constexpr char kArrowUp = '\x18';
constexpr char kArrowDown = '\x19';
const std::string kBoxTop = "\xC9" + std::string(38, '\xCD') + "\xBB";
const std::string kBoxBottom = "\xC8" + std::string(38, '\xCD') + "\xBC";
const std::string kBoxTitle =
    "\xBA" + std::string("          W O R D   G A M E S         ") + "\xBA";

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The story files on the menu, and which of them the rows show.
struct StoryList {
  std::vector<launcher::ShelfStory> files;
  int first_shown = 0;
  int Count() const { return static_cast<int>(files.size()); }
};

std::string EntryText(int entry, const StoryList& stories) {
  if (entry == launcher::QuitEntry(stories.Count())) {
    return Padded(" 7  Quit      Leave the menu", kBarWidth);
  }
  if (entry >= launcher::kFirstStoryEntry) {
    return launcher::StoryEntryText(stories.files[entry - launcher::kFirstStoryEntry], kBarWidth);
  }
  const launcher::Game& game = launcher::Games()[entry];
  return Padded(" " + std::to_string(entry + 1) + "  " + Padded(std::string(game.name), 10) +
                    std::string(game.description),
                kBarWidth);
}

// `scroll_mark` stands in the margin's first column: an arrow where more stories are above or
// below the rows shown.
void DrawEntry(int entry, int highlighted, const StoryList& stories, char scroll_mark = ' ') {
  const std::string text = EntryText(entry, stories);
  if (entry == highlighted) {
    StatementHook();
    PrintText(scroll_mark + std::string(kMargin - 2, ' ') + kPointer, Adjacent);
    StatementHook();
    SetColor(kBarText, kBarBackground);
    StatementHook();
    PrintText(text, Adjacent);
  } else {
    StatementHook();
    PrintText(scroll_mark + std::string(kMargin - 1, ' '), Adjacent);
    StatementHook();
    SetColor(kAccent, kBackground);
    StatementHook();
    PrintText(text.substr(0, 4), Adjacent);
    StatementHook();
    SetColor(kText, kBackground);
    StatementHook();
    PrintText(text.substr(4), Adjacent);
  }
  StatementHook();
  SetColor(kText, kBackground);
  StatementHook();
  PrintText("", EndLine);
}

void DrawMessage(const std::vector<std::string>& message) {
  for (std::size_t line = 0; line < 2; ++line) {
    StatementHook();
    PrintText(std::string(kMargin, ' '), Adjacent);
    if (line < message.size()) {
      StatementHook();
      SetColor(kBright, kAlarmBackground);
      StatementHook();
      PrintText(Padded(" " + launcher::KeepEnd(message[line], kBarWidth - 2), kBarWidth), Adjacent);
      StatementHook();
      SetColor(kText, kBackground);
    }
    StatementHook();
    PrintText("", EndLine);
  }
}

// The rows of story files, with arrows where more are above or below.
void DrawStories(int highlighted, const StoryList& stories) {
  const int shown = std::min(stories.Count() - stories.first_shown, launcher::kStoryRows);
  for (int row = 0; row < shown; ++row) {
    const int story = stories.first_shown + row;
    char mark = ' ';
    if (row == 0 && story > 0) mark = kArrowUp;
    if (row == shown - 1 && story + 1 < stories.Count()) mark = kArrowDown;
    DrawEntry(launcher::kFirstStoryEntry + story, highlighted, stories, mark);
  }
}

void DrawMenu(int highlighted, const std::vector<std::string>& message, const StoryList& stories) {
  const bool with_stories = stories.Count() > 0;
  StatementHook();
  SetColor(kText, kBackground);
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  SetColor(kAccent, kBackground);
  StatementHook();
  PrintText(std::string(20, ' ') + kBoxTop, EndLine);
  StatementHook();
  PrintText(std::string(20, ' ') + kBoxTitle, EndLine);
  StatementHook();
  PrintText(std::string(20, ' ') + kBoxBottom, EndLine);
  StatementHook();
  SetColor(kText, kBackground);
  StatementHook();
  PrintText("", EndLine);
  // With story files listed, the rows of the introduction go to them.
  if (!with_stories) {
    StatementHook();
    PrintText("   Games for a room full of people. Warm up with the quiz, then pick a story:",
              EndLine);
    StatementHook();
    PrintText("   it asks for words of given kinds and tells its tale with them.", EndLine);
    StatementHook();
    PrintText("", EndLine);
  }
  for (int entry = 0; entry < launcher::kGameCount; ++entry) {
    DrawEntry(entry, highlighted, stories);
  }
  StatementHook();
  PrintText("", EndLine);
  if (with_stories) {
    DrawStories(highlighted, stories);
    StatementHook();
    PrintText("", EndLine);
  }
  DrawEntry(launcher::QuitEntry(stories.Count()), highlighted, stories);
  if (!with_stories) {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    PrintText("", EndLine);
  }
  DrawMessage(message);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  if (with_stories) {
    PrintText(std::string("   Press 1 to 7, or choose with ") + kArrowUp + " " + kArrowDown +
                  " PgUp PgDn and press Enter.  Esc or Q quits.",
              EndLine);
  } else {
    PrintText(std::string("   Press 1 to 7, or choose with ") + kArrowUp + " and " + kArrowDown +
                  " and press Enter.  Esc or Q quits.",
              EndLine);
  }
}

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
  if (story.problem) return launcher::UnplayableMessage(story, kBarWidth - 2);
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
  StoryList stories{FindStories(directory)};
  StatementHook();
  SetWidth(80);
  int highlighted = 0;
  std::vector<std::string> message;
  for (;;) {
    DrawMenu(highlighted, message, stories);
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
  StatementHook();
  SetColor(7, 0);
  StatementHook();
  ClearScreen();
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
                         "       wordgames [--plain] play FILE    play a story file\n"
                         "       wordgames check FILE...          check story files\n"};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Menu);
}
