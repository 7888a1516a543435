#include "console/command_line.hpp"
#include "console/console.hpp"
#include "motorad/motorad_script.hpp"
#include "stories/run_story.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{"motorad",
                                  "A word game: \"Car for Sale\", an advertisement for a used car.",
                                  console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  return console::RunProgram("MOTORAD", [] { stories::RunStory(stories::MotoradScript()); });
}
