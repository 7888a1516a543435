#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "trekfoot/trekfoot_script.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{"trekfoot",
                                  "A word game: \"Today's Athletic Shoes\", whatever became of the "
                                  "tennis shoes of one's youth.",
                                  console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  return console::RunProgram("TREKFOOT", [] { stories::RunStory(stories::TrekfootScript()); });
}
