#pragma once
// Where the games are: in the folder of the menu's own executable, so the same build runs
// from the build tree and once installed.

#include <string>

namespace launcher {

enum class GameFile { Ready, Missing, NotExecutable };

GameFile CheckGameFile(const std::string& path);

}  // namespace launcher
