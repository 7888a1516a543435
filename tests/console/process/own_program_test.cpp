/*
 * Checks how a program finds itself, hands over a file it has opened, and tells whether another
 * program can be run. The file tests share a fixture with one small file in a fresh folder. Two of
 * them open it, put another file under its name, and read through the handed-over name to see that
 * the opened one is still meant. The last tests cover names, program files and signal texts and
 * need no fixture.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "console/program_menu.hpp"

namespace console {
namespace {

namespace fs = std::filesystem;

TEST(ThisProgram, IsTheRunningExecutableAndItsFolder) {
  // Both sides are made canonical because the invocation name may be relative or a link.
  EXPECT_EQ(fs::canonical(ThisProgram()), fs::canonical(program_invocation_name));
  EXPECT_EQ(fs::canonical(ThisProgramFolder()),
            fs::canonical(program_invocation_name).parent_path());
}

class HandedOverFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/handed_over_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    folder_ = folder;
    path_ = folder_ / "own.quiz";
    std::ofstream(path_) << "checked text";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  fs::path path_;
};

// The name handed over is the file that was opened, even once its name holds another file,
// and it tells the name the file was opened by.
TEST_F(HandedOverFileTest, IsTheOpenFileEvenWhenItsNameIsReplaced) {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string handed = HandedOverFile(fd, path_.string());
  EXPECT_EQ(OpenedName(handed), path_.string());
  // Removing first makes the new file a separate one; writing over the old name would truncate the
  // file that fd still has open.
  fs::remove(path_);
  std::ofstream(path_) << "replaced";
  std::string read;
  std::getline(std::ifstream(handed), read);
  EXPECT_EQ(read, "checked text");
  ::close(fd);
}

// The file read is the file handed over, though its name holds another by then; a read stops
// at its limit.
TEST_F(HandedOverFileTest, AHandedFileIsReadAndHandedOverAsOpened) {
  const HandedFile handed(path_.string());
  std::string bytes;
  std::string error;
  ASSERT_TRUE(handed.Read(100, bytes, error)) << error;
  EXPECT_EQ(bytes, "checked text");
  // The limit cuts 12 bytes to 7, and the second read starts again at the beginning, replacing
  // what bytes held.
  ASSERT_TRUE(handed.Read(7, bytes, error)) << error;
  EXPECT_EQ(bytes, "checked");
  fs::remove(path_);
  std::ofstream(path_) << "replaced";
  std::string read;
  std::getline(std::ifstream(handed.HandedOverName()), read);
  EXPECT_EQ(read, "checked text");
}

// What is not a plain file is refused in words, a named pipe without waiting for a writer.
TEST_F(HandedOverFileTest, AHandedFileRefusesWhatIsNotAPlainFile) {
  ASSERT_EQ(::mkfifo((folder_ / "pipe.story").c_str(), 0600), 0);
  const struct {
    fs::path path;
    std::string error;
  } cases[] = {
      {folder_, "it is a folder"},
      {folder_ / "pipe.story", "it is not a plain file"},
      {folder_ / "missing.story", "No such file or directory"},
  };
  for (const auto& refused : cases) {
    // Starts non-empty so that the check below shows a refused read clears it.
    std::string bytes = "left over";
    std::string error;
    EXPECT_FALSE(HandedFile(refused.path.string()).Read(100, bytes, error)) << refused.path;
    EXPECT_EQ(error, refused.error) << refused.path;
    EXPECT_EQ(bytes, "") << refused.path;
  }
}

TEST(OpenedName, IsAnyOtherNameItself) {
  EXPECT_EQ(OpenedName("stories/own.story"), "stories/own.story");
  EXPECT_EQ(OpenedName("/proc/self/fd/987654"), "/proc/self/fd/987654");
}

TEST(CheckProgramFile, TellsReadyMissingAndNotExecutableApart) {
  char made[] = "/tmp/program_file_XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const fs::path folder = made;
  fs::create_directory(folder / "folder");
  // The modes are set with chmod because a file made by ofstream gets no execute bits.
  for (const auto& [name, mode] : {std::pair{"runnable", 0755}, std::pair{"plain", 0644}}) {
    std::ofstream(folder / name) << "#!/bin/sh\n";
    ::chmod((folder / name).c_str(), static_cast<mode_t>(mode));
  }
  EXPECT_EQ(CheckProgramFile(folder / "runnable"), ProgramFile::Ready);
  EXPECT_EQ(CheckProgramFile(folder / "absent"), ProgramFile::Missing);
  EXPECT_EQ(CheckProgramFile(folder / "plain"), ProgramFile::NotExecutable);
  // A folder usually has execute bits too, meaning search, so permission alone would not tell it
  // from a program.
  EXPECT_EQ(CheckProgramFile(folder / "folder"), ProgramFile::NotExecutable);
  fs::remove_all(folder);
}

TEST(SignalDescription, NamesTheSystemsSignals) {
  // 9 is SIGKILL; 12345 is no signal number, which gives an empty text.
  EXPECT_EQ(SignalDescription(9), "Killed");
  EXPECT_EQ(SignalDescription(12345), "");
}

}  // namespace
}  // namespace console
