#pragma once
// The bytes of a file of one's own, as the platform reads it (console::HandedFile), at most one
// byte more than such a file may have.

#include <string>

#include "console/program_menu.hpp"

namespace launcher {

struct OwnFile {
  bool readable = false;
  std::string bytes;  // at most one byte more than a file of one's own may have
  std::string error;  // why the file could not be read
};

OwnFile ReadOwnFile(const console::HandedFile& file);
OwnFile ReadOwnFile(const std::string& path);

}  // namespace launcher
