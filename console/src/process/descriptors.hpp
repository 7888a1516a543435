#pragma once
// Descriptors of the process: one owned and closed with its owner, and the standard three
// made safe to use at start.

namespace console {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// A descriptor 0, 1 or 2 closed at start (`game <&-`) would be taken by the first file this
// process opens, which would then be read or written as standard input or output. Each closed
// one gets /dev/null instead, as shells and daemons do: closed input reads as empty input.
void OpenClosedStandardDescriptors();

}  // namespace console
