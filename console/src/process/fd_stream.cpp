/*
 * Moves bytes between descriptors and the program. ReadByte and ByteWaiting both go through Fill,
 * which holds at most one byte in buffer_ and remembers the end of input in ended_; WaitForByte
 * only polls and leaves the reading to them. FdWriter gathers text until Flush passes it to
 * WriteAll.
 */
#include "process/fd_stream.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace console {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool FdReader::Fill(bool wait) {
  if (next_ < buffer_.size()) return true;
  if (ended_) return false;
  if (!wait) {
    pollfd ready{fd_, POLLIN, 0};
    // A zero timeout asks without waiting. The end of input can also make poll report ready; the
    // read below then sets ended_.
    if (::poll(&ready, 1, 0) <= 0) return false;
  }
  char block[1];
  for (;;) {
    ssize_t got = ::read(fd_, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.assign(block, static_cast<std::size_t>(got));
    next_ = 0;
    return true;
  }
}

std::optional<std::uint8_t> FdReader::ReadByte() {
  if (!Fill(true)) return std::nullopt;
  return static_cast<std::uint8_t>(buffer_[next_++]);
}

bool FdReader::ByteWaiting() {
  return Fill(false);
}

bool FdReader::WaitForByte(int wake_fd) {
  // True means that ReadByte need not wait, which holds for a byte in hand and for the end of
  // input alike.
  if (next_ < buffer_.size() || ended_) return true;
  pollfd ready[2] = {{fd_, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const nfds_t count = wake_fd >= 0 ? 2 : 1;
  while (::poll(ready, count, -1) < 0) {
    if (errno != EINTR) return true;  // let the read itself meet the failure
  }
  if (ready[0].revents != 0) return true;
  // An eventfd is read as eight bytes, which sets its count back to zero; left unread, it would
  // end the next wait at once.
  std::uint64_t notifications;
  [[maybe_unused]] const ssize_t drained = ::read(wake_fd, &notifications, sizeof notifications);
  return false;
}

void FdWriter::Flush() {
  if (pending_.empty()) return;
  // Standard output that has gone away (a closed pipe) is not the program's failure.
  WriteAll(fd_, pending_);
  pending_.clear();
}

}  // namespace console
