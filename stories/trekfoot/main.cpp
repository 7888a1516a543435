/*
 * Builds the game's story script and plays it inside the console runner, unless the command line
 * has already settled the run with an exit code.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{"trekfoot",
                                  "A word game: \"Today's Athletic Shoes\", whatever became of the "
                                  "tennis shoes of one's youth.",
                                  console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  // Its story file, compiled in.
  const stories::StoryScript script = stories::TrekfootScript();
  // The lambda borrows script by reference, so script must stay alive until RunProgram returns.
  return console::RunProgram("TREKFOOT", [&script] { stories::RunStory(script); });
}
