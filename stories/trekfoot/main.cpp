#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "trekfoot/trekfoot_script.hpp"

int main() {
  return console::RunProgram("TREKFOOT", [] { stories::RunStory(stories::TrekfootScript()); });
}
