/*
 * Lets the command line finish the run with its own exit code if it yields one; otherwise builds
 * the personal-ad script and plays it under the console runner.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "woo", "A word game: a \"Personal Ad from a man\" who is in the room.", console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  // Its story file, compiled in.
  const stories::StoryScript script = stories::WooScript();
  return console::RunProgram("WOO", [&script] { stories::RunStory(script); });
}
