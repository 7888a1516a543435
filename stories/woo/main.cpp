#include "console/command_line.hpp"
#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "woo/woo_script.hpp"

int main(int argc, char** argv) {
  const console::ProgramHelp help{
      "woo", "A word game: a \"Personal Ad from a man\" who is in the room.", console::kGameKeys};
  if (const auto done = console::HandleCommandLine(argc, argv, help)) return *done;
  return console::RunProgram("WOO", [] { stories::RunStory(stories::WooScript()); });
}
