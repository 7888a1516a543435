#include "terminal/keyboard_watcher.hpp"
#include "process/quiet_thread.hpp"

#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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
  if (left <= left.zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

KeyboardWatcher::KeyboardWatcher(int terminal_fd, int resize_fd, Wakeup& wakeup,
                                 std::vector<char32_t> locale_characters, std::string_view early,
                                 std::vector<KeyEvent> early_keys)
    : RoutedKeyboard(wakeup),
      terminal_fd_(terminal_fd),
      resize_fd_(resize_fd),
      wakeup_(wakeup),
      decoder_(std::move(locale_characters)) {
  RouteAll(early_keys);
  if (!early.empty()) RouteAll(decoder_.Feed(early, KeyDecoder::Clock::now()));
  int stop_pipe[2];
  if (pipe2(stop_pipe, O_CLOEXEC) != 0) ThrowErrno("keyboard watcher stop pipe");
  stop_read_ = stop_pipe[0];
  stop_write_ = stop_pipe[1];
  try {
    thread_ = StartQuietThread([this] { Run(); });
  } catch (...) {
    close(stop_read_);
    close(stop_write_);
    throw;
  }
}

KeyboardWatcher::~KeyboardWatcher() {
  StopReading();
  close(stop_read_);
  close(stop_write_);
}

void KeyboardWatcher::RouteAll(const std::vector<KeyEvent>& keys) {
  for (KeyEvent key : keys) Route(key);
}

int KeyboardWatcher::Timeout() const {
  return PollTimeout(decoder_.Deadline());
}

void KeyboardWatcher::ReadReady(bool terminal_ready, bool resize_ready) {
  char buffer[256];
  if (terminal_ready && terminal_open_) {
    const ssize_t n = read(terminal_fd_, buffer, sizeof buffer);
    if (n > 0) {
      RouteAll(decoder_.Feed({buffer, static_cast<std::size_t>(n)}, KeyDecoder::Clock::now()));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      terminal_open_ = false;  // hung up: stop watching rather than wake for ever
      Requests().ReportTerminalLost();
      wakeup_.Notify();
    }
  }
  if (resize_ready && resize_open_) {
    const ssize_t n = read(resize_fd_, buffer, sizeof buffer);
    if (n > 0) {
      Requests().ReportResized();
      wakeup_.Notify();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      resize_open_ = false;
    }
  }
  RouteAll(decoder_.Expire(KeyDecoder::Clock::now()));
}

void KeyboardWatcher::Run() {
  // The descriptors polled, by their place.
  constexpr int kStop = 0;
  constexpr int kTerminal = 1;
  constexpr int kResize = 2;
  for (;;) {
    int timeout = -1;
    pollfd fds[3] = {};
    {
      std::unique_lock lock(reader_mutex_);
      reader_changed_.wait(lock, [this] { return !lent_ || stopping_; });
      if (stopping_) return;
      timeout = Timeout();
      fds[kStop] = {stop_read_, POLLIN, 0};
      fds[kTerminal] = {terminal_open_ ? terminal_fd_ : -1, POLLIN, 0};
      fds[kResize] = {resize_open_ ? resize_fd_ : -1, POLLIN, 0};  // poll skips a negative fd
    }
    const int ready = poll(fds, 3, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;  // only a broken fd set gets here; the keyboard then stays silent
    }
    if (fds[kStop].revents != 0) {
      // Told to stop, or to stand aside while the program's flow reads.
      char told[64];
      [[maybe_unused]] const ssize_t n = read(stop_read_, told, sizeof told);
      continue;
    }
    std::lock_guard lock(reader_mutex_);
    if (lent_) continue;  // the program's flow took the terminal meanwhile: its bytes now
    ReadReady(fds[kTerminal].revents != 0, fds[kResize].revents != 0);
  }
}

void KeyboardWatcher::WaitForKey(Wakeup&, const std::function<bool()>& ready) {
  Wakeup& wakeup = wakeup_;  // the console's, which this keyboard notifies
  bool taken = false;
  {
    std::lock_guard lock(reader_mutex_);
    if (!lent_) {
      lent_ = true;
      taken = true;
      const char aside = 1;
      while (write(stop_write_, &aside, 1) < 0 && errno == EINTR) {
      }
    }
  }
  // Any other sleep of the program's flow gives the terminal back first.
  if (taken) wakeup.BeforeSleep([this] { WatchAgain(); });
  // Another thread's Notify() leaves the Wakeup's descriptor readable. It is emptied only
  // before a fresh check of what the flow waits for, so a change after the check still ends
  // the poll. What this flow reads and routes itself writes nothing there.
  auto empty_wakeup = [&wakeup] {
    std::uint64_t notified = 0;
    [[maybe_unused]] const ssize_t n = read(wakeup.Fd(), &notified, sizeof notified);
  };
  constexpr int kWakeup = 0;
  constexpr int kTerminal = 1;
  constexpr int kResize = 2;
  for (;;) {
    if (KeyWaiting() || ready()) return;
    int timeout = -1;
    pollfd fds[3] = {};
    {
      std::lock_guard lock(reader_mutex_);
      timeout = Timeout();
      fds[kWakeup] = {wakeup.Fd(), POLLIN, 0};
      fds[kTerminal] = {terminal_open_ ? terminal_fd_ : -1, POLLIN, 0};
      fds[kResize] = {resize_open_ ? resize_fd_ : -1, POLLIN, 0};
    }
    if (poll(fds, 3, timeout) < 0 && errno != EINTR) {
      WatchAgain();  // a broken poll here: let the watcher's thread carry on alone
      wakeup.WaitFor([&] { return KeyWaiting() || ready(); });
      return;
    }
    {
      std::lock_guard lock(reader_mutex_);
      const Wakeup::AwakeWaiter awake(wakeup);
      ReadReady(fds[kTerminal].revents != 0, fds[kResize].revents != 0);
    }
    if (fds[kWakeup].revents != 0) empty_wakeup();
  }
}

void KeyboardWatcher::StopReading() {
  if (!thread_.joinable()) return;
  WatchAgain();
  {
    std::lock_guard lock(reader_mutex_);
    stopping_ = true;
  }
  reader_changed_.notify_all();
  const char stop = 0;
  while (write(stop_write_, &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void KeyboardWatcher::WatchAgain() {
  {
    std::lock_guard lock(reader_mutex_);
    if (!lent_) return;
    lent_ = false;
  }
  wakeup_.BeforeSleep(nullptr);
  reader_changed_.notify_all();
}

}  // namespace console
