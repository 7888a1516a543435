// The menu's messages about a game: silent for a normal end, clear for everything else.
#include "game_outcome.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace launcher {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Wait statuses as waitpid gives them.
int Exited(int code) {
  return code << 8;
}
int Signalled(int signal_number) {
  return signal_number;
}

TEST(GameOutcome, NormalEndSaysNothing) {
  ASSERT_TRUE(WIFEXITED(Exited(0)));
  EXPECT_THAT(OutcomeMessage("woo", Exited(0)), IsEmpty());
}

TEST(GameOutcome, EachBadEndIsNamed) {
  ASSERT_TRUE(WIFSIGNALED(Signalled(SIGSEGV)));
  EXPECT_THAT(OutcomeMessage("woo", -1),
              ElementsAre("Cannot start woo: the system would not run it."));
  EXPECT_THAT(OutcomeMessage("woo", Signalled(SIGSEGV)),
              ElementsAre("woo was stopped by signal 11 (Segmentation fault)."));
  EXPECT_THAT(OutcomeMessage("blabby", Signalled(SIGKILL)),
              ElementsAre("blabby was stopped by signal 9 (Killed)."));
  EXPECT_THAT(OutcomeMessage("blabby", Exited(70)), ElementsAre("blabby ended with exit code 70."));
}

TEST(GameOutcome, UnstartableFilesNameTheGameAndThePath) {
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", GameFile::Ready), IsEmpty());
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", GameFile::Missing),
              ElementsAre("Cannot start motorad: it is not installed next to the menu.",
                          "Missing: /x/motorad"));
  EXPECT_THAT(UnstartableMessage("motorad", "/x/motorad", GameFile::NotExecutable),
              ElementsAre("Cannot start motorad: the file is not an executable program.",
                          "File: /x/motorad"));
}

TEST(GameOutcome, KeepEndShortensFromTheLeft) {
  EXPECT_EQ(KeepEnd("/usr/games/woo", 14), "/usr/games/woo");
  EXPECT_EQ(KeepEnd("/usr/games/woo", 10), "...mes/woo");
  EXPECT_EQ(KeepEnd("/usr/games/woo", 3), "woo");
}

class GameFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("game-file-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "folder");
    Make("runnable", 0755);
    Make("plain", 0644);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Make(const std::string& name, mode_t mode) {
    std::ofstream(folder_ / name) << "#!/bin/sh\n";
    ::chmod((folder_ / name).c_str(), mode);
  }
  std::string At(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(GameFileCheck, TellsReadyMissingAndNotExecutableApart) {
  EXPECT_EQ(CheckGameFile(At("runnable")), GameFile::Ready);
  EXPECT_EQ(CheckGameFile(At("absent")), GameFile::Missing);
  EXPECT_EQ(CheckGameFile(At("plain")), GameFile::NotExecutable);
  EXPECT_EQ(CheckGameFile(At("folder")), GameFile::NotExecutable);
}

}  // namespace
}  // namespace launcher
