/*
 * Starts the car-for-sale game: command line first, then the script, then the console run that
 * plays it.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{"motorad",
                                  "A word game: \"Car for Sale\", an advertisement for a used car.",
                                  console::kGameKeys};
  // Leaves before the story file is parsed when the arguments were all there was to handle.
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  // Its story file, compiled in.
  const stories::StoryScript script = stories::MotoradScript();
  return console::RunProgram("MOTORAD", [&script] { stories::RunStory(script); });
}
