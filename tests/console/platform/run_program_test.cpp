// RunProgram runs any callable: what the script plays, and what the setup prepares, come in
// the callables themselves, not through a global. Run in a child process of its own, with no
// terminal, as a program whose input and output are redirected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "console/console.hpp"

namespace console {
namespace {

struct ChildRun {
  int status = -1;
  std::string output;
};

template <typename Body>
ChildRun InChild(Body body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();  // no controlling terminal to borrow
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::close(pipe_fds[0]);
    ::_exit(body());
  }
  ::close(pipe_fds[1]);
  ChildRun run;
  char buffer[256];
  ssize_t got;
  while ((got = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_fds[0]);
  ::waitpid(child, &run.status, 0);
  return run;
}

TEST(RunProgram, TheScriptAndTheSetupCarryTheirOwnContext) {
  const ChildRun run = InChild([] {
    const std::string word = "captured";
    int setups = 0;
    int scripts = 0;
    const int exit_code = RunProgram(
        "CONTEXT",
        [&] {
          ++scripts;
          PrintText(word, EndLine);
        },
        [&](Console&) { ++setups; });
    return exit_code == 0 && setups == 1 && scripts == 1 ? 0 : 1;
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << "the script and the setup ran once each";
  EXPECT_EQ(run.output, "captured\r\n");
}

TEST(RunProgram, AProgramWithoutSetupRunsItsScript) {
  const ChildRun run =
      InChild([] { return RunProgram("PLAIN", [] { PrintNumber(7, Adjacent); }); });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  EXPECT_EQ(run.output, " 7 ");
}

}  // namespace
}  // namespace console
