#pragma once
// The bytes of a file of one's own, read without waiting on anything that is not a plain
// file.

#include <string>

namespace launcher {

struct OwnFile {
  bool readable = false;
  std::string bytes;  // at most one byte more than a file of one's own may have
  std::string error;  // why the file could not be read
};

OwnFile ReadOwnFile(const std::string& path);

// The same from a file already open, which stays open.
OwnFile ReadOwnFile(int fd);

}  // namespace launcher
