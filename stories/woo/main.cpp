#include "console/console.hpp"
#include "stories/run_story.hpp"
#include "woo/woo_script.hpp"

int main() {
  return console::RunProgram("WOO", [] { stories::RunStory(stories::WooScript()); });
}
