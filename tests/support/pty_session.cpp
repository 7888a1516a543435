/*
 * Starts a program as leader of its own session on a new pseudo-terminal and exchanges bytes with
 * it through the master side. ReadChunk does the reading for the waiting methods: it appends to
 * output_ and then calls the listener. This process keeps the slave side open too, so the
 * program's end is noticed through pid_fd_ and not by a hang-up of the master. WaitForExit reaps
 * the child and stores status_, which the other methods take as the sign that it is gone. System
 * call failures are mostly thrown as std::system_error.
 */
#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

extern char** environ;

namespace support {
namespace {

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  // Rounds up so that 0.4 ms left becomes 1 and not 0, which would make the callers' loops spin
  // until the deadline. A deadline in the past gives 0, a poll that does not wait.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

PtySession::PtySession(const Options& options) {
  if (options.argv.empty()) throw std::invalid_argument("PtySession needs a program");
  // O_NOCTTY keeps the terminal from becoming the test's own controlling terminal, and O_CLOEXEC
  // keeps the master out of the program, so that HangUp closes the last copy.
  master_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_fd_ < 0) ThrowErrno("posix_openpt");
  if (grantpt(master_fd_) != 0 || unlockpt(master_fd_) != 0) ThrowErrno("grantpt");
  char slave_name[128];
  if (ptsname_r(master_fd_, slave_name, sizeof slave_name) != 0) ThrowErrno("ptsname_r");
  slave_fd_ = open(slave_name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_fd_ < 0) ThrowErrno("open slave");
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  // The size is set before the fork, so the program finds it from its first look.
  if (ioctl(master_fd_, TIOCSWINSZ, &size) != 0) ThrowErrno("TIOCSWINSZ");
  termios_at_start_ = Termios();

  // Everything the child needs is prepared here: after fork only async-signal-safe calls.
  // A setting of the options replaces the inherited one of its name: getenv finds the first.
  std::vector<std::string> given_names = {"TERM="};
  for (const std::string& entry : options.environment) {
    // The '=' stays part of the name, so "LANG=C" replaces an inherited "LANG=" setting but leaves
    // "LANGUAGE=" alone. Each entry must therefore contain one; without it the name would be empty
    // and match every inherited setting.
    given_names.push_back(entry.substr(0, entry.find('=') + 1));
  }
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view inherited(*entry);
    bool replaced = false;
    for (const std::string& name : given_names) replaced |= inherited.starts_with(name);
    if (!replaced) environment.emplace_back(inherited);
  }
  bool term_given = false;
  for (const std::string& entry : options.environment) term_given |= entry.starts_with("TERM=");
  if (!term_given) environment.emplace_back("TERM=xterm-256color");
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = options.argv;
  std::vector<char*> argv;
  for (auto& argument : argv_copy) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) ThrowErrno("fork");
  if (pid_ == 0) {
    // A new session has no controlling terminal yet, which is what lets the next call make the
    // slave the controlling one.
    setsid();
    ioctl(slave_fd_, TIOCSCTTY, 0);
    dup2(slave_fd_, STDIN_FILENO);
    dup2(slave_fd_, STDOUT_FILENO);
    dup2(slave_fd_, STDERR_FILENO);
    // execve does not search PATH, so argv[0] must be a path. The copies made by dup2 stay open
    // across it, while the original descriptors close.
    execve(argv[0], argv.data(), envp.data());
    // _exit skips the exit handlers and stream buffers copied from the test process. A program
    // that could not be run shows up as exit code 127.
    _exit(127);
  }
  // A descriptor that becomes readable when the program ends, so the wait can use poll.
  pid_fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pid_fd_ < 0) ThrowErrno("pidfd_open");
}

PtySession::~PtySession() {
  // Once status_ is set the child has been reaped and its number may belong to another process, so
  // nothing is killed.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (pid_fd_ >= 0) close(pid_fd_);
  if (slave_fd_ >= 0) close(slave_fd_);
  if (master_fd_ >= 0) close(master_fd_);
}

void PtySession::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("write to terminal");
    }
    // The terminal may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtySession::ReadChunk(std::chrono::steady_clock::time_point deadline) {
  pollfd ready{master_fd_, POLLIN, 0};
  const int polled = poll(&ready, 1, MillisecondsUntil(deadline));
  if (polled < 0) {
    // An interrupted poll counts as "go on", so the draining loop in WaitForExit does not stop
    // early because of a signal.
    if (errno == EINTR) return true;
    ThrowErrno("poll");
  }
  if (polled == 0 || (ready.revents & POLLIN) == 0) return false;
  char buffer[4096];
  const ssize_t got = read(master_fd_, buffer, sizeof buffer);
  if (got <= 0) return false;
  const std::string_view chunk(buffer, static_cast<std::size_t>(got));
  output_ += chunk;
  // Called after output_ has grown, so a listener that looks at Output() finds this chunk in it.
  if (listener_) listener_(chunk);
  return true;
}

bool PtySession::ReadUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so a condition that already holds succeeds even with a zero
    // timeout.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ReadChunk(deadline);
  }
}

bool PtySession::ReadUntilOrEnd(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (status_ || std::chrono::steady_clock::now() >= deadline) return false;
    pollfd ready[2] = {{pid_fd_, POLLIN, 0}, {master_fd_, POLLIN, 0}};
    const int polled = poll(ready, 2, MillisecondsUntil(deadline));
    if (polled < 0 && errno != EINTR) ThrowErrno("poll");
    // poll has already reported data, so a deadline of now suffices and the read does not wait.
    if (polled > 0 && (ready[1].revents & POLLIN) != 0) ReadChunk(std::chrono::steady_clock::now());
    // Reaps the program, reads its last output and sets status_. The next round then tests done()
    // once more on that output before giving up.
    if (polled > 0 && (ready[0].revents & POLLIN) != 0) WaitForExit(std::chrono::milliseconds(0));
  }
}

bool PtySession::ReadUntilContains(std::string_view text, std::chrono::milliseconds timeout) {
  // Searches the whole output from the start: text split over two chunks is found, and text that
  // was read earlier matches at once.
  return ReadUntil([&] { return output_.find(text) != std::string::npos; }, timeout);
}

void PtySession::HangUp() {
  // A non-empty Write or a Resize after this throws, while WaitForExit still works through
  // pid_fd_.
  if (master_fd_ >= 0) close(master_fd_);
  master_fd_ = -1;  // poll() passes over a negative descriptor
}

void PtySession::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_fd_, TIOCSWINSZ, &size) != 0) ThrowErrno("TIOCSWINSZ");
}

termios PtySession::Termios() const {
  termios settings{};
  if (tcgetattr(slave_fd_, &settings) != 0) ThrowErrno("tcgetattr");
  return settings;
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  // A child can be reaped only once, so later calls return the stored status.
  if (status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Keep draining the output so that a program blocked on a full terminal can finish.
    pollfd ready[2] = {{pid_fd_, POLLIN, 0}, {master_fd_, POLLIN, 0}};
    const int polled = poll(ready, 2, MillisecondsUntil(deadline));
    if (polled < 0 && errno != EINTR) ThrowErrno("poll");
    if (polled > 0 && (ready[1].revents & POLLIN) != 0) {
      ReadChunk(std::chrono::steady_clock::now());
    }
    if (polled > 0 && (ready[0].revents & POLLIN) != 0) {
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_) {
        // What the program wrote just before it ended is still in the terminal.
        while (ReadChunk(std::chrono::steady_clock::now())) {
        }
        status_ = status;
        return status_;
      }
    }
    // Checked at the end of the round, so a zero timeout still makes one full check, which
    // ReadUntilOrEnd depends on.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
  }
}

// Takes the raw value from waitpid, not an exit code: on Linux 256 reads "exit code 1" and 9 reads
// "signal Killed".
std::string DescribeWaitStatus(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

bool SameTerminalModes(const termios& a, const termios& b) {
  // Compared field by field, because padding inside the structures need not be equal.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace support
