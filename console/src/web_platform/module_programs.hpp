#pragma once
// The module's programs (console/web_programs.hpp), as the page's RunProgram starts them.

#include <string>
#include <vector>

namespace console {

// A program of the module started by another, in the same flow; its exit code as a wait
// status, or -1 when the module has no program of that name (argv[0], by its file name).
int RunNested(const std::vector<std::string>& argv);

}  // namespace console
