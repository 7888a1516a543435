#include "process/child_program.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "process/descriptors.hpp"
#include "process/keys_ahead.hpp"
#include "process/signal_forwarding.hpp"

namespace console {
namespace {

// A pipe holding `bytes`, its writing end closed: the read end, or -1 when there is nothing to
// hand over or the bytes do not fit at once (then the keys stay behind, as if typed late).
int PipeHolding(std::string_view bytes) {
  if (bytes.empty()) return -1;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  const ssize_t written = ::write(ends[1], bytes.data(), bytes.size());
  ::close(ends[1]);
  if (written != static_cast<ssize_t>(bytes.size())) {
    ::close(ends[0]);
    return -1;
  }
  return ends[0];
}

// This process's environment for the program, with the pipe of keys named when there is one.
std::vector<std::string> ChildEnvironment(int keys_fd) {
  std::vector<std::string> environment;
  const std::string name = std::string(kKeysAheadVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, name.c_str(), name.size()) != 0) environment.emplace_back(*entry);
  }
  if (keys_fd >= 0) environment.push_back(name + std::to_string(keys_fd));
  return environment;
}

}  // namespace

ChildEnd RunChildProgram(const std::vector<std::string>& argv,
                         const struct sigaction& pipe_at_start, std::string_view keys_ahead) {
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  // Made before the fork: the child of a process with threads may only call what is safe in a
  // signal handler.
  const FileDescriptor keys_fd(PipeHolding(keys_ahead));
  std::vector<std::string> environment_text = ChildEnvironment(keys_fd.Get());
  std::vector<char*> environment;
  for (std::string& entry : environment_text) environment.push_back(entry.data());
  environment.push_back(nullptr);
  // As a shell does for its foreground job: the keys that signal are the child's business.
  struct sigaction ignore {};
  struct sigaction old_interrupt {};
  struct sigaction old_quit {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &old_interrupt);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  SignalForwarding forwarding;
  const pid_t parent = ::getpid();
  ChildEnd end;
  const pid_t child = ::fork();
  if (child == 0) {
    // The program gets the signal dispositions this process was started with.
    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    ::sigaction(SIGPIPE, &pipe_at_start, nullptr);  // an ignored signal would outlive the exec
    forwarding.RestoreInChild();
    // Should this process vanish without a word (SIGKILL), the program hears a hang-up.
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (::getppid() != parent) ::raise(SIGHUP);
    if (keys_fd.Get() >= 0) ::fcntl(keys_fd.Get(), F_SETFD, 0);  // the program's to read
    ::execve(arguments[0], arguments.data(), environment.data());
    ::_exit(127);
  }
  if (child > 0) {
    forwarding.Started(child);
    while (::waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(end.status) && WEXITSTATUS(end.status) == 127) end.status = -1;
  }
  end.ending_signal = forwarding.Stop();
  ::sigaction(SIGINT, &old_interrupt, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  return end;
}

}  // namespace console
