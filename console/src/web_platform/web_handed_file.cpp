// A file of one's own in the page: read and handed over by its path.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "console/program_menu.hpp"

namespace console {

// The page's file system holds no named pipe, and nothing gives a file's name to another while
// a program runs: the file is read by its path, and handed over by it (HandedOverFile).
HandedFile::HandedFile(std::string path) : path_(std::move(path)) {
  std::error_code failure;
  std::filesystem::status(path_, failure);
  open_error_ = failure.value();
}

HandedFile::~HandedFile() = default;

bool HandedFile::Read(std::size_t limit, std::string& bytes, std::string& error) const {
  bytes.clear();
  if (open_error_ != 0) {
    error = std::strerror(open_error_);
    return false;
  }
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(path_, failure);
  if (!std::filesystem::is_regular_file(status)) {
    error = std::filesystem::is_directory(status) ? "it is a folder" : "it is not a plain file";
    return false;
  }
  std::ifstream in(path_, std::ios::binary);
  const std::uintmax_t size = std::filesystem::file_size(path_, failure);
  bytes.resize(failure ? limit
                       : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, limit)));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in.is_open() || in.bad()) {
    error = "it cannot be read";
    bytes.clear();
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

std::string HandedFile::HandedOverName() const {
  return HandedOverFile(fd_, path_);
}

}  // namespace console
