/*
 * Turns the list of games into entries the tests can call. A compile-time index for each listed
 * game picks one ScriptOf and one RunOf instance, so a game becomes a pair of plain function
 * pointers; StoryGames keeps those whose file ends in .story. Lookups by name search that table,
 * which is built once, on first use.
 */
#include "story_catalog.hpp"

#include <stdexcept>
#include <utility>

#include "games/game_files.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"
#include "stories/story_pages.hpp"

namespace stories::testing {
namespace {

template <std::size_t kGame>
StoryScript ScriptOf() {
  return EmbeddedScript(games::FileOf(kGame));
}

template <std::size_t kGame>
void RunOf() {
  RunStory(ScriptOf<kGame>());
}

// The story games of games.list, in its order: a function of their own for each, as the
// scripted runs take them.
template <std::size_t... kGame>
std::vector<Game> StoryGames(std::index_sequence<kGame...>) {
  std::vector<Game> found;
  const auto add = [&found](const games::ListedGame& listed, StoryScript (*script)(),
                            void (*run)()) {
    if (listed.file.ends_with(".story")) {
      found.push_back({std::string(listed.name), std::string(listed.title), script, run});
    }
  };
  (add(games::kGames[kGame], ScriptOf<kGame>, RunOf<kGame>), ...);
  return found;
}

}  // namespace

const std::vector<Game>& Games() {
  static const std::vector<Game> story_games =
      StoryGames(std::make_index_sequence<games::kGames.size()>());
  return story_games;
}

// Throws for an unknown name, which includes listed games whose file is not a story.
const Game& GameNamed(const std::string& name) {
  for (const Game& game : Games()) {
    if (game.name == name) return game;
  }
  throw std::invalid_argument("no game " + name);
}

// The result holds pointers, not copies of the lines, so the script must outlive it.
std::vector<const StoryLine*> StoryLines(const StoryScript& script) {
  std::vector<const StoryLine*> lines;
  for (const StoryPage& page : StoryPages(script)) {
    lines.insert(lines.end(), page.lines.begin(), page.lines.end());
  }
  return lines;
}

}  // namespace stories::testing
