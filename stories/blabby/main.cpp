/*
 * Settles the command line first, and otherwise builds the advice-letter script and plays it
 * inside RunProgram, whose result becomes the exit status.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "blabby",
      "A word game: \"Dear Blabby\", a letter to an advice column, signed by someone in the room.",
      console::kGameKeys};
  // A value here means no story is to be played.
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  // Its story file, compiled in.
  const stories::StoryScript script = stories::BlabbyScript();
  return console::RunProgram("BLABBY", [&script] { stories::RunStory(script); });
}
