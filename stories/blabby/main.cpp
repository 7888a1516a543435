#include "blabby/blabby_script.hpp"
#include "console/console.hpp"
#include "stories/run_story.hpp"

int main() {
  return console::RunProgram("BLABBY", [] { stories::RunStory(stories::BlabbyScript()); });
}
