/*
 * Plays the help-wanted game unless the command line already settles the run, in which case its
 * status is returned.
 */
#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/game_stories.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "jobsheet", "A word game: \"HELP WANTED\", a large company seeks an individual.",
      console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  // Its story file, compiled in.
  const stories::StoryScript script = stories::JobsheetScript();
  // The lambda borrows `script`, so the script has to outlive this call.
  return console::RunProgram("JOBSHEET", [&script] { stories::RunStory(script); });
}
