/*
 * Starts a program in a child process whose standard streams are three pipes, then feeds it input
 * and gathers its output until both output pipes reach their end. One poll loop serves all three
 * pipes at once, because writing all the input before reading could leave parent and child each
 * blocked on a full pipe. A descriptor set to -1 means closed, both to poll and to the loop
 * condition. The child is waited for only after the loop.
 */
#include "program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace stories::testing {
namespace {

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    // The close-on-exec flag removes the child's original copies at exec, while the dup2 copies on
    // 0, 1 and 2 stay open. Otherwise the child would hold the write end of its own standard input
    // and never see it end.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    read_end = fds[0];
    write_end = fds[1];
  }
};

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ProgramResult RunProgramWithPipes(const std::string& path, const std::string& input) {
  Pipe in, out, err;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    setsid();  // no controlling terminal
    dup2(in.read_end, STDIN_FILENO);
    dup2(out.write_end, STDOUT_FILENO);
    dup2(err.write_end, STDERR_FILENO);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stdio flushing that the
    // child copied from the test process.
    _exit(127);
  }
  // The parent must give up the child's ends: while it held a write end of an output pipe, read
  // would never return 0 and the loop would not finish.
  close(in.read_end);
  close(out.write_end);
  close(err.write_end);
  // A program that stops reading early must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  ProgramResult result;
  std::string_view pending = input;
  if (pending.empty()) CloseIfOpen(in.write_end);
  // A blocking write of more than the pipe can hold would stop the loop from draining the output,
  // and the child could be stuck on that.
  fcntl(in.write_end, F_SETFL, O_NONBLOCK);
  while (out.read_end >= 0 || err.read_end >= 0) {
    std::array<pollfd, 3> fds{
        {{out.read_end, POLLIN, 0}, {err.read_end, POLLIN, 0}, {in.write_end, POLLOUT, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a hangup without data must still lead to the read that
      // returns 0 and closes the descriptor.
      if (fds[i].revents == 0) continue;
      int& fd = i == 0 ? out.read_end : err.read_end;
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        CloseIfOpen(fd);
      }
    }
    if (fds[2].revents != 0) {
      const ssize_t put = write(in.write_end, pending.data(), pending.size());
      // A write may take only part of the input; the rest waits for the next round.
      if (put > 0) pending.remove_prefix(static_cast<std::size_t>(put));
      // Closing after the last byte is what gives the program its end of input. An error such as
      // EPIPE, from a program that has stopped reading, drops the rest, while EAGAIN and EINTR
      // just try again.
      if (pending.empty() || (put < 0 && errno != EAGAIN && errno != EINTR)) {
        CloseIfOpen(in.write_end);
      }
    }
  }
  // Still open here if the program closed its outputs before taking all the input.
  CloseIfOpen(in.write_end);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A program killed by a signal fails this test, so exit_code keeps its initial -1.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace stories::testing
