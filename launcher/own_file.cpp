/*
 * Reads at most one byte past the size limit, so that a file too long shows by its length.
 */
#include "own_file.hpp"

#include "text_file/text_lines.hpp"

namespace launcher {

OwnFile ReadOwnFile(const console::HandedFile& file) {
  OwnFile own;
  own.readable = file.Read(text_file::kMaxFileBytes + 1, own.bytes, own.error);
  return own;
}

OwnFile ReadOwnFile(const std::string& path) {
  return ReadOwnFile(console::HandedFile(path));
}

}  // namespace launcher
