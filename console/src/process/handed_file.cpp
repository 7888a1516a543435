// A file of one's own on this system: a descriptor that stays open, read by its offset, and
// handed to the program started by its link under /proc (HandedOverFile).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "console/program_menu.hpp"

namespace console {

// Non-blocking, so that a named pipe cannot hold the program at open; not closed on exec, so
// that the program it is handed to finds it open.
HandedFile::HandedFile(std::string path)
    : path_(std::move(path)),
      fd_(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY)),
      open_error_(fd_ < 0 ? errno : 0) {}

HandedFile::~HandedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool HandedFile::Read(std::size_t limit, std::string& bytes, std::string& error) const {
  bytes.clear();
  if (fd_ < 0) {
    error = std::strerror(open_error_);
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
    return false;
  }
  // Read straight into a text of the file's size: growing it on the way would hold up to
  // twice the file at once.
  const std::size_t expected = std::min(static_cast<std::size_t>(info.st_size), limit);
  bytes.resize(std::min(expected + 1, limit));  // one more, to see a file that grew meanwhile
  std::size_t length = 0;
  while (length < limit) {
    if (length == bytes.size()) bytes.resize(std::min(limit, std::max<std::size_t>(1, length * 2)));
    const ssize_t got =
        ::pread(fd_, bytes.data() + length, bytes.size() - length, static_cast<off_t>(length));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::strerror(errno);
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  bytes.resize(length);
  return true;
}

std::string HandedFile::HandedOverName() const {
  return fd_ >= 0 ? HandedOverFile(fd_, path_) : path_;
}

}  // namespace console
