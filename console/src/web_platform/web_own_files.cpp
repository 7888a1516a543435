// The page keeps the files of one's own in the browser's storage and puts them into the
// module's file system for each visit (web/site/own_files.js): one removed from the menu goes
// from both, through Module.wordgamesOwnFileRemoved(path).
#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/program_menu.hpp"

// JavaScript, which the formatter would take for C++:
// clang-format off
EM_JS(void, wordgames_page_own_file_removed, (const char* path), {
  if (Module.wordgamesOwnFileRemoved) Module.wordgamesOwnFileRemoved(UTF8ToString(path));
});
// clang-format on

namespace console {

std::string RemoveOwnFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return std::strerror(errno);
  wordgames_page_own_file_removed(path.c_str());
  return {};
}

}  // namespace console
