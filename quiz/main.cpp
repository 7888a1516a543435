#include "console/console.hpp"
#include "gramlet.hpp"

int main() {
  return console::RunProgram(gramlet::kProgramName, gramlet::Quiz);
}
