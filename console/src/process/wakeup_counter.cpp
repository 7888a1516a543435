/*
 * Wraps an eventfd: raising adds one to its count, which makes a poll on the descriptor ready.
 */
#include "process/wakeup_counter.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace console {

WakeupCounter::WakeupCounter() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeupCounter::~WakeupCounter() {
  if (fd_ >= 0) ::close(fd_);
}

void WakeupCounter::Raise() {
  if (fd_ < 0) return;
  const std::uint64_t one = 1;
  // Raises add up until the count is read. Being non-blocking, a write to a full counter fails
  // instead of waiting, and the descriptor is readable by then anyway.
  [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

}  // namespace console
