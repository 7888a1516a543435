// A console program for the runtime's end-to-end tests: it ends the way its argument says.
//   end      prints a line and ends normally
//   error    prints a line, then asks for a width the screen does not have
//   loop     prints a line and rings the bell, then runs statements until broken or killed
//   restop   as loop, and the first time it is continued after a stop it is stopped again at
//            once, from the continue signal's own handler
//   text     reads a text line and shows it in brackets, then waits at an Enter prompt
//   number   reads an integer and prints it, then waits at an Enter prompt
//   clear    prints a line, then clears the screen and ends, as the stories do
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "terminal/terminal_session.hpp"

using namespace console;

namespace {

std::string mode;
std::string text;
std::string reply;
std::int16_t number = 0;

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
  } else if (mode == "clear") {
    StatementHook();
    ClearScreen();
  } else if (mode == "loop" || mode == "restop") {
    // The bell shows the screen as it is, so a test can see the program has got this far.
    StatementHook();
    Beep();
    for (;;) StatementHook();
  } else if (mode == "text" || mode == "number") {
    StatementHook();
    PrintText("", EndLine);
    StatementHook();
    if (mode == "text") {
      LineInput("Name", NoOptions, {text});
      StatementHook();
      PrintText("[" + text + "]", EndLine);
    } else {
      LineInput("", NoOptions, {number});
      StatementHook();
      PrintNumber(number, EndLine);
    }
    StatementHook();
    LineInput("Press Enter", NoQuestionMark, {reply});
  }
  StatementHook();
  EndProgram();
}

// Async-signal-safe: a flag and kill().
volatile sig_atomic_t stopped_again = 0;
void StopAgain() {
  if (stopped_again != 0) return;
  stopped_again = 1;
  ::kill(::getpid(), SIGTSTP);
}

}  // namespace

int main(int argc, char** argv) {
  mode = argc > 1 ? argv[1] : "end";
  if (mode == "restop") SetContinueSeam(StopAgain);
  return RunProgram("probe", Probe);
}
