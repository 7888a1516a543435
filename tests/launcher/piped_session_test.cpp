// A whole session through one pipe: the menu takes only the byte of its choice, and the game it
// starts reads the rest of the same input.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/game_list.hpp"

namespace launcher_test {
namespace {

struct Ran {
  std::string output;
  int status = -1;
};

// Runs a program of the build in a session of its own, with no terminal: its whole input in a
// pipe (closed after it) and its output read from another. `setting` is put in its
// environment ("NAME=value"), `argument` after its name, where they are given.
Ran RunPiped(const std::string& program, const std::string& input, const char* argument = nullptr,
             const char* setting = nullptr) {
  Ran ran;
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed";
    return ran;
  }
  const std::string path = std::string(WORDGAMES_BIN_DIR) + "/" + program;
  // Made before the fork: the child only calls what is safe between fork and exec.
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  if (setting != nullptr) environment.push_back(const_cast<char*>(setting));
  environment.push_back(nullptr);
  const char* argv[] = {program.c_str(), argument, nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    execve(path.c_str(), const_cast<char* const*>(argv), environment.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  // Far smaller than a pipe's buffer: it all waits in the pipe before the menu reads a byte.
  EXPECT_EQ(write(to_child[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(to_child[1]);
  char buffer[4096];
  for (;;) {
    pollfd ready{from_child[0], POLLIN, 0};
    if (poll(&ready, 1, 60'000) <= 0) {  // a guard against a hang, not a speed target
      ADD_FAILURE() << program << " did not end";
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t got = read(from_child[0], buffer, sizeof buffer);
    if (got <= 0) break;
    ran.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(from_child[0]);
  waitpid(pid, &ran.status, 0);
  return ran;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(PipedSession, TheMenuLeavesTheRestOfItsInputToTheGameItStarts) {
  const std::string quiz_keys = "Ann\r2\r3\r4\r1\r\r";
  const Ran quiz = RunPiped("gramlet", quiz_keys);
  ASSERT_TRUE(WIFEXITED(quiz.status) && WEXITSTATUS(quiz.status) == 0) << quiz.output;
  ASSERT_NE(quiz.output.find("Bye! Ann"), std::string::npos) << quiz.output;

  const Ran session =
      RunPiped("wordgames", "1" + quiz_keys + std::to_string(games::kGames.size() + 1));
  ASSERT_TRUE(WIFEXITED(session.status)) << session.output;
  EXPECT_EQ(WEXITSTATUS(session.status), 0);
  EXPECT_EQ(session.output.find("Input past end of file"), std::string::npos) << session.output;
  // The quiz played to its end as it plays alone, between the menu at the start and the menu
  // it came back to, which the last byte quits.
  const std::size_t quiz_at = session.output.find(quiz.output);
  ASSERT_NE(quiz_at, std::string::npos) << session.output;
  EXPECT_EQ(Count(session.output.substr(0, quiz_at), "Leave the menu"), 1u);
  EXPECT_EQ(Count(session.output.substr(quiz_at), "Leave the menu"), 1u);
}

// Plain mode asked for with no terminal at all (a job's log, a screen reader's pipe): the menu
// is its numbered list of lines, not the drawn screen.
TEST(PipedSession, PlainModeWithoutATerminalPrintsThePlainMenu) {
  const struct {
    const char* what;
    const char* argument;
    const char* setting;
  } cases[] = {{"--plain", "--plain", nullptr},
               {"WORDGAMES_PLAIN=1", nullptr, "WORDGAMES_PLAIN=1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ran ran = RunPiped("wordgames", "q\r", c.argument, c.setting);
    ASSERT_TRUE(WIFEXITED(ran.status)) << ran.output;
    EXPECT_EQ(WEXITSTATUS(ran.status), 0);
    EXPECT_TRUE(ran.output.starts_with("Word games\r\n")) << ran.output;
    const std::string first(games::kGames.front().name);
    EXPECT_NE(ran.output.find("\r\n1  " + first + " "), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("Choose 1 to "), std::string::npos) << ran.output;
    // Nothing of the drawn screen: its box, its pointer, its rows of blanks.
    EXPECT_EQ(ran.output.find_first_of("\xC9\xCD\xBA\x10"), std::string::npos) << ran.output;
    EXPECT_EQ(ran.output.find(" \r\n"), std::string::npos) << ran.output;
  }
}

}  // namespace
}  // namespace launcher_test
