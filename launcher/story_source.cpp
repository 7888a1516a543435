/*
 * Reads a story file into memory through one descriptor, refusing what is not a plain file and
 * stopping soon after the size limit; `readable` turns true only once the reading has ended
 * without an error.
 */
#include "story_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "stories/story_file.hpp"

namespace launcher {

StorySource ReadStorySource(const std::string& path) {
  StorySource source;
  // Non-blocking, so that a named pipe in the folder cannot hold the menu at open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    source.error = std::strerror(errno);
    return source;
  }
  struct stat info {};
  // Asked of the open descriptor, not of the path, so that the answer is about the very file that
  // is read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    source.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
    ::close(fd);
    return source;
  }
  std::array<char, 65536> buffer{};
  while (source.bytes.size() <= stories::kMaxStoryFileBytes) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      source.error = std::strerror(errno);
      ::close(fd);
      return source;
    }
    if (got == 0) break;
    source.bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  // The last read may overshoot the limit; the one byte kept beyond it still shows that the file
  // is too large.
  if (source.bytes.size() > stories::kMaxStoryFileBytes + 1) {
    source.bytes.resize(stories::kMaxStoryFileBytes + 1);
  }
  source.readable = true;
  return source;
}

}  // namespace launcher
