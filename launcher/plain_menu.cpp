#include "plain_menu.hpp"

#include "game_catalogue.hpp"
#include "menu_choice.hpp"
#include "story_entries.hpp"

namespace launcher {
namespace {

using namespace console::statements;

std::string WithoutTrailingBlanks(std::string text) {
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

console::Statements PlainMenuList(const std::vector<std::string>& message,
                                  const StoryShelf& shelf) {
  console::Statements statements;
  for (const std::string& line : message) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    statements.push_back(Print(WithoutTrailingBlanks(ScreenText(line)), EndLine));
  }
  for (int entry = 0; entry < kGameCount; ++entry) {
    const Game& game = Games()[entry];
    std::string name(game.name);
    name.resize(10, ' ');
    statements.push_back(Print(Number(entry) + name + std::string(game.menu_line), EndLine));
  }
  for (int story = 0; story < shelf.Count(); ++story) {
    std::string text = WithoutTrailingBlanks(std::string(shelf.Listed(story)));
    const StoryState state = shelf.State(story);
    if (state == StoryState::Broken || state == StoryState::Unreadable) {
      text += "  (does not check)";
    }
    statements.push_back(Print(Number(kFirstStoryEntry + story) + text, EndLine));
  }
  statements.push_back(
      Print(Number(QuitEntry(shelf.Count())) + "Quit      Leave the menu", EndLine));
  return statements;
}

std::string PlainMenuPrompt(int stories) {
  return "Choose 1 to " + std::to_string(QuitEntry(stories) + 1) + ": ";
}

}  // namespace launcher
