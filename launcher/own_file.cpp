#include "own_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text_file/text_lines.hpp"

namespace launcher {

OwnFile ReadOwnFile(const std::string& path) {
  // Non-blocking, so that a named pipe in the folder cannot hold the menu at open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    OwnFile source;
    source.error = std::strerror(errno);
    return source;
  }
  OwnFile source = ReadOwnFile(fd);
  ::close(fd);
  return source;
}

OwnFile ReadOwnFile(int fd) {
  OwnFile source;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    source.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
    return source;
  }
  // Read straight into a text of the file's size: growing it on the way would hold up to
  // twice the file at once.
  constexpr std::size_t kLimit = text_file::kMaxFileBytes + 1;
  const std::size_t expected = std::min(static_cast<std::size_t>(info.st_size), kLimit);
  source.bytes.resize(expected + 1);  // one more, to see a file that grew meanwhile
  std::size_t length = 0;
  while (length < kLimit) {
    if (length == source.bytes.size()) source.bytes.resize(std::min(kLimit, length * 2));
    const ssize_t got = ::pread(fd, source.bytes.data() + length, source.bytes.size() - length,
                                static_cast<off_t>(length));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      source.error = std::strerror(errno);
      source.bytes.clear();
      return source;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  source.bytes.resize(length);
  source.readable = true;
  return source;
}

}  // namespace launcher
