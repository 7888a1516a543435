#include "console/console.hpp"
#include "jobsheet/jobsheet_script.hpp"
#include "stories/run_story.hpp"

int main() {
  return console::RunProgram("JOBSHEET", [] { stories::RunStory(stories::JobsheetScript()); });
}
