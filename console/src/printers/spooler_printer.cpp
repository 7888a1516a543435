#include "printers/spooler_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "console/cp437.hpp"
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

// Starts the command with its standard input reading from `input`, its output discarded and
// its errors into `errors` (the screen is the game's); the child's pid, or -1.
pid_t Start(const std::vector<std::string>& command, int input, int errors) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnSetup setup;
  ::posix_spawn_file_actions_adddup2(&setup.actions_, input, STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&setup.actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&setup.actions_, errors, STDERR_FILENO);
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

// What the command wrote to `errors`, from its start, without the blanks around it.
std::string ReadBack(int errors) {
  std::string text;
  char buffer[1024];
  for (off_t offset = 0; text.size() < 4096;) {
    const ssize_t got = ::pread(errors, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  constexpr std::string_view kBlanks = " \t\r\n";
  text.erase(0, std::min(text.find_first_not_of(kBlanks), text.size()));
  text.erase(text.find_last_not_of(kBlanks) + 1);
  return text;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string SpoolerPrinter::SpooledText(std::string_view echoed) {
  std::string text;
  text.reserve(echoed.size());
  for (const char byte : echoed) {
    const auto code = static_cast<std::uint8_t>(byte);
    switch (code) {
      case 9:
      case 10:
      case 12:
      case 13:
        text += byte;
        break;
      case 7:
      case 11:
      case 28:
      case 29:
      case 30:
      case 31:
        break;
      default:
        text += Cp437Glyph(code);
        break;
    }
  }
  return text;
}

SpoolerPrinter::~SpoolerPrinter() {
  try {
    std::string said;
    Submit(said);
  } catch (const RunTimeError&) {
  }
}

void SpoolerPrinter::EchoEnded() {
  std::string said;
  Submit(said);
}

std::string SpoolerPrinter::Finish() {
  std::string said;
  try {
    Submit(said);
    return {};
  } catch (const RunTimeError& error) {
    std::string message = "printer echo was not printed: " + Joined(command_);
    message += error.code == kDeviceUnavailable ? " could not be started" : " refused the job";
    if (!said.empty()) message += ":\n" + said;
    return message;
  }
}

void SpoolerPrinter::Submit(std::string& said) {
  if (job_.empty()) return;
  const std::string job = std::move(job_);
  job_.clear();
  // A socket rather than a pipe: its writes can refuse SIGPIPE themselves, whatever the
  // process does with the signal.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw RunTimeError{kDeviceIoError};
  }
  // The spooler's complaints, kept in memory so that they can be told once the screen is gone.
  const Descriptor errors(::memfd_create("wordgames-spooler-errors", MFD_CLOEXEC));
  const Descriptor discarded(errors.Get() < 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1);
  ::shutdown(ends[0], SHUT_WR);
  const pid_t child = Start(command_, ends[0], errors.Get() >= 0 ? errors.Get() : discarded.Get());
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (errors.Get() >= 0) said = ReadBack(errors.Get());
    throw RunTimeError{kDeviceIoError};
  }
}

}  // namespace console
