/*
 * A background thread turns terminal input into keys while other code takes them from a queue. It
 * polls a stop pipe, the terminal and a resize descriptor, feeds the bytes it reads to the decoder
 * and hands each decoded key to the router. Resizes and the loss of the terminal become flags in
 * the shared requests, followed by a notification. Destruction writes to the stop pipe and joins
 * the thread before closing the pipe.
 */
#include "console/keyboard_watcher.hpp"

#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace console {
namespace {

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Milliseconds for poll(): -1 (no timeout) when nothing waits to be settled, rounded up so
// that the wake-up never comes before the deadline.
int PollTimeout(std::optional<KeyDecoder::Clock::time_point> deadline) {
  if (!deadline) return -1;
  const auto left = *deadline - KeyDecoder::Clock::now();
  // A passed deadline must give 0, because poll takes a negative timeout as no timeout at all.
  if (left <= left.zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

KeyboardWatcher::KeyboardWatcher(int terminal_fd, int resize_fd, Wakeup& wakeup,
                                 std::vector<char32_t> locale_characters)
    : terminal_fd_(terminal_fd),
      resize_fd_(resize_fd),
      wakeup_(wakeup),
      router_(requests_, queue_, wakeup),
      decoder_(std::move(locale_characters)) {
  int stop_pipe[2];
  if (pipe2(stop_pipe, O_CLOEXEC) != 0) ThrowErrno("keyboard watcher stop pipe");
  stop_read_ = stop_pipe[0];
  stop_write_ = stop_pipe[1];
  try {
    // Started last, when every member that Run uses is ready. If this throws, the destructor does
    // not run, so the pipe is closed here.
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    close(stop_read_);
    close(stop_write_);
    throw;
  }
}

KeyboardWatcher::~KeyboardWatcher() {
  const char stop = 0;
  // Without the stop byte the join below would wait for ever, so an interrupted write is repeated.
  while (write(stop_write_, &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  close(stop_read_);
  close(stop_write_);
}

std::optional<KeyEvent> KeyboardWatcher::TakeKey() {
  return queue_.Take();
}

bool KeyboardWatcher::KeyWaiting() {
  return !queue_.Empty();
}

void KeyboardWatcher::DiscardTypeAhead() {
  queue_.Clear();
}

KeyRequests& KeyboardWatcher::Requests() {
  return requests_;
}

void KeyboardWatcher::Route(const std::vector<KeyEvent>& keys) {
  for (KeyEvent key : keys) router_.Route(key);
}

void KeyboardWatcher::Run() {
  enum { kStop, kTerminal, kResize };
  pollfd fds[3] = {
      {stop_read_, POLLIN, 0},
      {terminal_fd_, POLLIN, 0},
      {resize_fd_, POLLIN, 0},  // poll skips a negative fd
  };
  char buffer[256];
  for (;;) {
    const int ready = poll(fds, 3, PollTimeout(decoder_.Deadline()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;  // only a broken fd set gets here; the keyboard then stays silent
    }
    if (fds[kStop].revents != 0) return;
    if (fds[kTerminal].revents != 0) {
      const ssize_t n = read(terminal_fd_, buffer, sizeof buffer);
      if (n > 0) {
        Route(decoder_.Feed({buffer, static_cast<std::size_t>(n)}, KeyDecoder::Clock::now()));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        fds[kTerminal].fd = -1;  // hung up: stop watching rather than wake for ever
        // The flag is set before the notification, so that whoever wakes finds it.
        requests_.terminal_lost.store(true);
        wakeup_.Notify();
      }
    }
    if (fds[kResize].revents != 0) {
      const ssize_t n = read(resize_fd_, buffer, sizeof buffer);
      if (n > 0) {
        // The bytes themselves are dropped: several resizes read together make one request.
        requests_.resized.store(true);
        wakeup_.Notify();
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        fds[kResize].fd = -1;
      }
    }
    // Runs on every pass, timeouts included. A lone Esc stays pending until its deadline and comes
    // out here; left pending, it would keep the timeout at 0 and the loop spinning.
    Route(decoder_.Expire(KeyDecoder::Clock::now()));
  }
}

}  // namespace console
