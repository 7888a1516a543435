/*
 * Turns a shelf of files into numbered lines of text and print statements, without printing or
 * keeping anything itself. PlainMenuList puts the message first and then asks PlainMenuEntry for
 * each line from the first game to Quit. Entries count from 0 inside and from 1 on the screen.
 */
#include "plain_menu.hpp"

#include "game_catalogue.hpp"
#include "menu_choice.hpp"
#include "shelf_entries.hpp"

namespace launcher {
namespace {

using namespace console::statements;

std::string WithoutTrailingBlanks(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Number(int entry) {
  return std::to_string(entry + 1) + "  ";
}

}  // namespace

console::Statements PlainMenuIntroduction() {
  return {
      Print("Word games", EndLine),
      Print("Games for a room full of people. Warm up with the quiz, then pick a story:", EndLine),
      Print("it asks for words of given kinds and tells its tale with them.", EndLine),
  };
}

std::string PlainMenuEntry(int entry, const Shelf& shelf) {
  if (entry < kGameCount) {
    const Game& game = Games()[entry];
    std::string name(game.name);
    name.resize(10, ' ');
    return Number(entry) + name + std::string(game.menu_line);
  }
  // Quit moves with the number of files, so it is tested before the rest is taken for a file; an
  // entry past Quit would index outside the shelf.
  if (entry == QuitEntry(shelf.Count())) return Number(entry) + "Quit      Leave the menu";
  const int story = entry - kFirstOwnFileEntry;
  std::string text = WithoutTrailingBlanks(ListedText(shelf, story));
  const OwnFileState state = shelf.State(story);
  if (state == OwnFileState::Broken || state == OwnFileState::Unreadable) {
    text += "  (does not check)";
  }
  return Number(entry) + text;
}

console::Statements PlainMenuList(const std::vector<std::string>& message, const Shelf& shelf) {
  console::Statements statements;
  for (const std::string& line : message) {
    // An empty line is skipped too, since it has no character other than a blank.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    statements.push_back(Print(WithoutTrailingBlanks(ScreenText(line)), EndLine));
  }
  for (int entry = 0; entry <= QuitEntry(shelf.Count()); ++entry) {
    statements.push_back(Print(PlainMenuEntry(entry, shelf), EndLine));
  }
  return statements;
}

std::string PlainMenuPrompt(int stories) {
  return "Choose 1 to " + std::to_string(QuitEntry(stories) + 1) + ": ";
}

}  // namespace launcher
