// The menu of the word games: shows the six programs, runs the one the player picks on this
// terminal and comes back when it ends. Written as the games are, a plain script of console
// calls with a statement hook before each.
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

std::string EntryText(int entry) {
  if (entry == launcher::kQuitEntry) return Padded(" 7  Quit      Leave the menu", kBarWidth);
  const launcher::Game& game = launcher::Games()[entry];
  return Padded(" " + std::to_string(entry + 1) + "  " + Padded(std::string(game.name), 10) +
                    std::string(game.description),
                kBarWidth);
}

void DrawEntry(int entry, int highlighted) {
  const std::string text = EntryText(entry);
  if (entry == highlighted) {
    StatementHook();
    PrintText(std::string(kMargin - 1, ' ') + kPointer, Adjacent);
    StatementHook();
    SetColor(kBarText, kBarBackground);
    StatementHook();
    PrintText(text, Adjacent);
  } else {
    StatementHook();
    PrintText(std::string(kMargin, ' '), Adjacent);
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

void DrawMenu(int highlighted, const std::vector<std::string>& message) {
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
  StatementHook();
  PrintText("   Games for a room full of people. Warm up with the quiz, then pick a story:",
            EndLine);
  StatementHook();
  PrintText("   it asks for words of given kinds and tells its tale with them.", EndLine);
  StatementHook();
  PrintText("", EndLine);
  for (int entry = 0; entry < launcher::kGameCount; ++entry) DrawEntry(entry, highlighted);
  StatementHook();
  PrintText("", EndLine);
  DrawEntry(launcher::kQuitEntry, highlighted);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText("", EndLine);
  DrawMessage(message);
  StatementHook();
  PrintText("", EndLine);
  StatementHook();
  PrintText(std::string("   Press 1 to 7, or choose with ") + kArrowUp + " and " + kArrowDown +
                " and press Enter.  Esc or Q quits.",
            EndLine);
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

void Menu() {
  StatementHook();
  const std::string directory = launcher::OwnDirectory();
  StatementHook();
  SetWidth(80);
  int highlighted = 0;
  std::vector<std::string> message;
  for (;;) {
    DrawMenu(highlighted, message);
    StatementHook();
    const launcher::MenuStep step = launcher::ChooseFromKey(highlighted, ReadKey());
    StatementHook();
    highlighted = step.highlighted;
    if (step.action == launcher::MenuAction::Quit) break;
    StatementHook();
    message.clear();
    if (step.action == launcher::MenuAction::Run) message = RunGame(directory, step.highlighted);
  }
  StatementHook();
  SetColor(7, 0);
  StatementHook();
  ClearScreen();
  EndProgram();
}

}  // namespace

// The menu's own subcommands take the arguments that are not console switches; none yet.
static std::optional<int> MenuSubcommand(const std::vector<std::string>&) {
  return std::nullopt;
}

int main(int argc, char** argv) {
  const ProgramHelp help{"wordgames",
                         "The menu of six word games for a room full of people: a warm-up quiz "
                         "and five stories.",
                         "Press 1 to 7, or choose with Up and Down and press Enter; Esc or Q "
                         "quits. The games run from the folder the menu is in; each has its own "
                         "--help."};
  if (const auto done = HandleCommandLine(argc, argv, help, MenuSubcommand)) return *done;
  return RunProgram("wordgames", Menu);
}
