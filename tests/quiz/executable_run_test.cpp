// The real gramlet executable started in a session of its own (no controlling terminal) with
// pipes for standard input and output.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/kept_transcript.hpp"

namespace quiz_test {
namespace {

struct ProcessResult {
  std::string output;
  bool exited = false;
  int exit_code = -1;
};

// Guards against a program that never ends; it is not a speed target.
constexpr int kGiveUpAfterMs = 60'000;

ProcessResult RunGramlet(const std::string& input) {
  ProcessResult result;
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    execl(WORDGAMES_BIN_DIR "/gramlet", "gramlet", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(from_child[1]);
  // The input is far smaller than a pipe's buffer, so it goes in whole before the child reads;
  // the read end stays open here so that an early exit of the child cannot raise SIGPIPE.
  std::size_t written = 0;
  while (written < input.size()) {
    const ssize_t n = write(to_child[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(to_child[1]);

  pollfd readable{from_child[0], POLLIN, 0};
  char buffer[4096];
  for (;;) {
    const int ready = poll(&readable, 1, kGiveUpAfterMs);
    if (ready <= 0) {
      ADD_FAILURE() << "gramlet did not finish; output so far:\n" << result.output;
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(from_child[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(from_child[0]);
  close(to_child[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exited = WIFEXITED(status);
  if (result.exited) result.exit_code = WEXITSTATUS(status);
  return result;
}

// Lines end in "\r\n" as a terminal sends them; the line feeds are ignored by the reads.
TEST(QuizExecutable, PlaysThroughPipesWithoutATerminal) {
  const auto result = RunGramlet("Ann\r\n5\r\nTree\r\n2\r\n3\r\n4\r\n1\r\n\r\n");
  support::ExpectRedirectedOutput("gramlet-pipes", result.output);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_code, 0);
}

// Input that ends inside a read stops the quiz with a report naming the program, padded to
// eight characters, and it still exits with 0 without waiting for a key. The address is masked
// only where it has its form (four upper-case hexadecimal digits, a colon, four more).
TEST(QuizExecutable, InputThatEndsEarlyStopsWithAReport) {
  const auto result = RunGramlet("Ann\r\n");
  support::ExpectRedirectedOutput("gramlet-input-ends-early",
                                  support::MaskReportAddress(result.output));
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace quiz_test
