// A console program for the frame's end-to-end tests: it ends the way its argument says.
//   end      prints a line and ends normally
//   error    prints a line, then asks for a width the screen does not have
//   loop     prints a line, then runs statements until it is broken or killed
#include <cstring>
#include <string>

#include "console/console.hpp"

using namespace console;

namespace {

std::string mode;

void Probe() {
  StatementHook();
  SetColor(14, 1);
  StatementHook();
  ClearScreen();
  StatementHook();
  PrintText("probe running", Adjacent);
  if (mode == "error") {
    StatementHook();
    SetWidth(41);
  } else if (mode == "loop") {
    for (;;) StatementHook();
  }
  StatementHook();
  EndProgram();
}

}  // namespace

int main(int argc, char** argv) {
  mode = argc > 1 ? argv[1] : "end";
  return RunProgram("probe", Probe);
}
