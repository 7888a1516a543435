/*
 * Closes an owned descriptor with its owner and fills closed standard descriptors with /dev/null.
 */
#include "process/descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace console {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));
    // Open returns the lowest free number, so going upward from 0 it normally lands on fd itself
    // and needs no move.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace console
