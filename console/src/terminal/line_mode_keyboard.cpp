/*
 * Turns SIGINT into a break request through a pipe to a thread of its own: the handler puts in a
 * byte, and the thread, asleep in read, asks for the break and wakes the program. A signal handler
 * gets no object, so the pipe's write end sits in a process-wide atomic, which also keeps a second
 * instance out. The constructor installs the handler after the pipe and thread exist, and the
 * destructor takes it away before it stops them.
 */
#include "terminal/line_mode_keyboard.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "process/quiet_thread.hpp"

namespace console {
namespace {

// The handler only writes a byte: the thread turns it into the request and the wake-up,
// which take locks a handler must not.
std::atomic<int> interrupt_pipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

constexpr char kInterrupt = 1;
constexpr char kStop = 0;

void OnInterrupt(int) {
  // The write may change errno while the interrupted code is about to test its own.
  const int saved_errno = errno;
  const int fd = interrupt_pipe.load();
  // A full pipe already holds an interrupt that is still to be taken.
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, &kInterrupt, 1);
  }
  errno = saved_errno;
}

void WriteByte(int fd, char byte) {
  while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

LineModeKeyboard::LineModeKeyboard(Wakeup& wakeup) : wakeup_(wakeup) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "interrupt pipe");
  }
  signal_read_ = pipe_ends[0];
  signal_write_ = pipe_ends[1];
  int none = -1;
  // Claims the slot only while it holds -1, so a refused instance leaves the first one's
  // descriptor in place.
  if (!interrupt_pipe.compare_exchange_strong(none, signal_write_)) {
    ::close(signal_read_);
    ::close(signal_write_);
    throw std::logic_error("a second keyboard of the terminal's line mode");
  }
  try {
    thread_ = StartQuietThread([this] { Run(); });
  } catch (...) {
    interrupt_pipe = -1;
    ::close(signal_read_);
    ::close(signal_write_);
    throw;
  }
  ::sigaction(SIGINT, nullptr, &previous_);
  if (previous_.sa_handler != SIG_IGN) {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    handling_ = true;
  }
}

LineModeKeyboard::~LineModeKeyboard() {
  if (handling_) ::sigaction(SIGINT, &previous_, nullptr);
  interrupt_pipe = -1;
  // The pipe keeps its order, so interrupts written before this byte are still reported before the
  // thread ends.
  WriteByte(signal_write_, kStop);
  thread_.join();
  ::close(signal_read_);
  ::close(signal_write_);
}

void LineModeKeyboard::Run() {
  for (;;) {
    char byte = kStop;
    const ssize_t got = ::read(signal_read_, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kStop) return;
    requests_.RequestBreak();
    wakeup_.Notify();
  }
}

}  // namespace console
