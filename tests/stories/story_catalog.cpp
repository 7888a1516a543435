/*
 * Keeps one table of the five story games, finds a game in it by name, and joins the lines of a
 * script's pages into a single list.
 */
#include "story_catalog.hpp"

#include <stdexcept>

#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"
#include "stories/story_pages.hpp"

namespace stories::testing {

const std::vector<Game>& Games() {
  // Built on the first call and kept until the program ends, so the references that GameNamed
  // returns stay valid.
  static const std::vector<Game> games = {
      {"trekfoot", "TREKFOOT", TrekfootScript, [] { RunStory(TrekfootScript()); }},
      {"motorad", "MOTORAD", MotoradScript, [] { RunStory(MotoradScript()); }},
      {"jobsheet", "JOBSHEET", JobsheetScript, [] { RunStory(JobsheetScript()); }},
      {"woo", "WOO", WooScript, [] { RunStory(WooScript()); }},
      {"blabby", "BLABBY", BlabbyScript, [] { RunStory(BlabbyScript()); }},
  };
  return games;
}

const Game& GameNamed(const std::string& name) {
  for (const Game& game : Games()) {
    // The match is exact, upper and lower case included.
    if (game.name == name) return game;
  }
  throw std::invalid_argument("no game " + name);
}

std::vector<const StoryLine*> StoryLines(const StoryScript& script) {
  std::vector<const StoryLine*> lines;
  for (const StoryPage& page : StoryPages(script)) {
    lines.insert(lines.end(), page.lines.begin(), page.lines.end());
  }
  return lines;
}

}  // namespace stories::testing
