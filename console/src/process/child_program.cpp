#include "process/child_program.hpp"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "process/signal_forwarding.hpp"

namespace console {

ChildEnd RunChildProgram(const std::vector<std::string>& argv,
                         const struct sigaction& pipe_at_start) {
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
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
    ::execv(arguments[0], arguments.data());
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
