/*
 * Sorts a path into ready, missing or not executable from its file status; a stat that fails for
 * whatever reason counts as missing.
 */
#include "game_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace launcher {

GameFile CheckGameFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return GameFile::Missing;
  // Directories can carry the execute permission too, so the type is tested as well.
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return GameFile::NotExecutable;
  }
  return GameFile::Ready;
}

}  // namespace launcher
