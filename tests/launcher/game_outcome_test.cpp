// The menu's messages about a game: silent for a normal end, clear for everything else.
#include "game_outcome.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace launcher {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Wait statuses as waitpid gives them.
int Exited(int code) {
  // A normal exit keeps its code in bits 8 to 15 and leaves the low bits zero: 70 becomes 17920,
  // from which WEXITSTATUS reads 70 again.
  return code << 8;
}
// The low seven bits hold the signal's number. The core dump flag, 0x80, stays clear, so SIGSEGV
// is plain 11.
int Signalled(int signal_number) {
  return signal_number;
}

TEST(GameOutcome, NormalEndSaysNothing) {
  ASSERT_TRUE(WIFEXITED(Exited(0)));
  EXPECT_THAT(OutcomeMessage("woo", Exited(0)), IsEmpty());
}

TEST(GameOutcome, EachBadEndIsNamed) {
  ASSERT_TRUE(WIFSIGNALED(Signalled(SIGSEGV)));
  // -1 stands for a game that never ran, so the message speaks of starting, not of an exit code.
  EXPECT_THAT(OutcomeMessage("woo", -1),
              ElementsAre("Cannot start woo: the system would not run it."));
  EXPECT_THAT(OutcomeMessage("woo", Signalled(SIGSEGV)),
              ElementsAre("woo was stopped by signal 11 (Segmentation fault)."));
  EXPECT_THAT(OutcomeMessage("blabby", Signalled(SIGKILL)),
              ElementsAre("blabby was stopped by signal 9 (Killed)."));
  EXPECT_THAT(OutcomeMessage("blabby", Exited(70)), ElementsAre("blabby ended with exit code 70."));
}

TEST(GameOutcome, UnstartableFilesNameTheGameAndThePath) {
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", console::ProgramFile::Ready), IsEmpty());
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", console::ProgramFile::Missing),
              ElementsAre("Cannot start motorad: it is not installed next to the menu.",
                          "Missing: /x/motorad"));
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", console::ProgramFile::NotExecutable),
              ElementsAre("Cannot start motorad: the file is not an executable program.",
                          "File: /x/motorad"));
}

TEST(GameOutcome, KeepEndShortensFromTheLeft) {
  // The path has exactly 14 characters, so a limit of 14 leaves it whole.
  EXPECT_EQ(KeepEnd("/usr/games/woo", 14), "/usr/games/woo");
  // The three dots count towards the limit: 3 and the last 7 characters make 10.
  EXPECT_EQ(KeepEnd("/usr/games/woo", 10), "...mes/woo");
  // Three dots would fill this limit alone, so they are dropped and the name's end is kept.
  EXPECT_EQ(KeepEnd("/usr/games/woo", 3), "woo");
}

}  // namespace
}  // namespace launcher
