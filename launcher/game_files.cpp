/*
 * Finds the folder of the running program and tells whether a game file in it can be started.
 * OwnDirectory cuts the file name off what OwnExecutable gives, and a failure there travels on as
 * an empty text. CheckGameFile looks at the file only at the moment of the call.
 */
#include "game_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#ifdef __EMSCRIPTEN__
#include "console/web_programs.hpp"
#endif

namespace launcher {

std::string OwnExecutable() {
#ifdef __EMSCRIPTEN__
  // In the browser the programs are one module, which shows them as files in a folder.
  return std::string(console::kWebProgramFolder) + "/wordgames";
#else
  std::array<char, 4096> buffer{};
  // readlink writes no terminating zero, so the text is built from the returned length; -1 for a
  // failure ends as an empty text too.
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
#endif
}

std::string OwnDirectory() {
  const std::string path = OwnExecutable();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // "/usr/games/wordgames" gives "/usr/games"; for a program in the root, "/wordgames", the slash
  // itself has to stay.
  return slash == 0 ? "/" : path.substr(0, slash);
}

GameFile CheckGameFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a program counts as the program. Every failure of
  // stat is reported as Missing, whatever its cause.
  if (::stat(path.c_str(), &info) != 0) return GameFile::Missing;
  // A folder can pass the X_OK test as well, so the file type is checked first.
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return GameFile::NotExecutable;
  }
  return GameFile::Ready;
}

}  // namespace launcher
