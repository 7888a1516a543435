#include "console/command_line.hpp"
#include "console/console.hpp"
#include "jobsheet/jobsheet_script.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "jobsheet", "A word game: \"HELP WANTED\", a large company seeks an individual.",
      console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  return console::RunProgram("JOBSHEET", [] { stories::RunStory(stories::JobsheetScript()); });
}
