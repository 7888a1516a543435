#pragma once
// Where the games are: in the folder of the menu's own executable, so the same build runs
// from the build tree and once installed.

#include <string>

namespace launcher {

enum class GameFile { Ready, Missing, NotExecutable };

// The folder holding this process's executable, or an empty text when the system does not
// say (no /proc).
std::string OwnDirectory();

// This process's executable, or an empty text when the system does not say.
std::string OwnExecutable();

// The program this process runs, to start again: the kernel's link to it stays the same
// program when its file has been replaced or removed meanwhile, as a package upgrade does.
// In the browser the programs are one module that shows them as files in its program folder.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kOwnProgram = "/usr/games/wordgames";
#else
inline constexpr const char* kOwnProgram = "/proc/self/exe";
#endif

GameFile CheckGameFile(const std::string& path);

}  // namespace launcher
