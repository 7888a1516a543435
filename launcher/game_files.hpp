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

GameFile CheckGameFile(const std::string& path);

}  // namespace launcher
