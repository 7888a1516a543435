#include "console/console.hpp"
#include "motorad/motorad_script.hpp"
#include "stories/run_story.hpp"

int main() {
  return console::RunProgram("MOTORAD", [] { stories::RunStory(stories::MotoradScript()); });
}
