#pragma once
// The browser build links the menu and every game into one module: a program the menu starts
// runs nested in the same flow, and its end returns to the menu. The module names its programs
// here before the first RunProgram.

#include <span>
#include <string_view>

namespace console {

struct WebProgram {
  const char* name;                    // as the menu starts it: the file name of the program
  int (*main)(int argc, char** argv);  // the program's own main
};

// The folder the programs appear in, as files that the menu finds and starts.
inline constexpr const char* kWebProgramFolder = "/usr/games";

// Makes each program a file in kWebProgramFolder; a hand over to one of them runs its main.
void SetWebPrograms(std::span<const WebProgram> programs);

// Runs the program of that name as the page's first, as the menu would start it; returns its
// exit code (127 when the module has no such program).
int StartWebProgram(std::string_view name);

}  // namespace console
