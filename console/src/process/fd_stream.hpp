#pragma once
// Byte streams on file descriptors: standard input and output, the terminal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "streams/byte_stream.hpp"

namespace console {

// A file descriptor read a byte at a time, as the program takes its bytes: what it has not
// taken stays in the file for a program it starts on the same input (the menu's games).
class FdReader final : public ByteReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  std::optional<std::uint8_t> ReadByte() override;
  bool ByteWaiting() override;
  bool WaitForByte(int wake_fd) override;

 private:
  bool Fill(bool wait);
  int fd_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

// A file descriptor written in one go at each flush.
class FdWriter final : public ByteWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  ~FdWriter() override { Flush(); }
  void Write(std::string_view bytes) override { pending_ += bytes; }
  void Flush() override;

 private:
  int fd_;
  std::string pending_;
};

// Writes everything to `fd`, retrying partial writes and interruptions; false on failure.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace console
