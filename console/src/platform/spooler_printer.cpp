#include "platform/spooler_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "errors/run_time_error.hpp"

extern char** environ;

namespace console {
namespace {

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Starts the command with its standard input reading from `input` and its output discarded
// (the screen is the game's); the child's pid, or -1.
pid_t Start(const std::vector<std::string>& command, int input) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnSetup setup;
  ::posix_spawn_file_actions_adddup2(&setup.actions_, input, STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&setup.actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&setup.actions_, STDOUT_FILENO, STDERR_FILENO);
  // The game ignores SIGPIPE and may block signals in its threads: the spooler starts clean.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  ::posix_spawnattr_setsigmask(&setup.attributes_, &none);
  ::posix_spawnattr_setsigdefault(&setup.attributes_, &defaults);
  ::posix_spawnattr_setflags(&setup.attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = -1;
  if (::posix_spawnp(&child, argv[0], &setup.actions_, &setup.attributes_, argv.data(), environ) !=
      0) {
    return -1;
  }
  return child;
}

// Writes until done or refused (EPIPE once the spooler has gone), never raising SIGPIPE.
void SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

SpoolerPrinter::~SpoolerPrinter() {
  try {
    Submit();
  } catch (const RunTimeError&) {
  }
}

void SpoolerPrinter::EchoEnded() {
  Submit();
}

void SpoolerPrinter::Submit() {
  if (job_.empty()) return;
  const std::string job = std::move(job_);
  job_.clear();
  // A socket rather than a pipe: its writes can refuse SIGPIPE themselves, whatever the
  // process does with the signal.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw RunTimeError{kDeviceIoError};
  }
  ::shutdown(ends[0], SHUT_WR);
  const pid_t child = Start(command_, ends[0]);
  ::close(ends[0]);
  if (child < 0) {
    ::close(ends[1]);
    throw RunTimeError{kDeviceUnavailable};
  }
  // A spooler that ends early leaves the rest unwritten; its status tells what happened.
  SendAll(ends[1], job);
  ::close(ends[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw RunTimeError{kDeviceIoError};
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw RunTimeError{kDeviceIoError};
}

}  // namespace console
