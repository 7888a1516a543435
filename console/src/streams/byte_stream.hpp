#pragma once
// Byte streams: what standard input and output are when they are not the console, and their
// in-memory forms. The descriptor forms are in platform/fd_stream.hpp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Blocks until a byte comes; nothing at the end of the stream.
  virtual std::optional<std::uint8_t> ReadByte() = 0;
  // Whether a byte can be read without waiting.
  virtual bool ByteWaiting() = 0;
  // Sleeps until a byte or the end of the stream is there (true), or `wake_fd` becomes
  // readable first (false; it is drained). A stream that never waits returns true at once.
  virtual bool WaitForByte(int wake_fd) = 0;
};

class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
};

class StringReader final : public ByteReader {
 public:
  explicit StringReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::uint8_t> ReadByte() override {
    if (next_ >= bytes_.size()) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[next_++]);
  }
  bool ByteWaiting() override { return next_ < bytes_.size(); }
  bool WaitForByte(int) override { return true; }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

class StringWriter final : public ByteWriter {
 public:
  void Write(std::string_view bytes) override { text_ += bytes; }
  void Flush() override {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace console
