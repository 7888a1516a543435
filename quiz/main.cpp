#include "console/console.hpp"
#include "console/console_tunes.hpp"
#include "gramlet.hpp"

int main() {
  return console::RunProgram(gramlet::kProgramName, gramlet::Quiz, console::WithTunes);
}
