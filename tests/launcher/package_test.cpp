// The Debian package built from this build folder: its files (stripped programs, compressed
// manual pages, copyright and changelog) and, where lintian is installed, no lintian errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace launcher_test {
namespace {

namespace fs = std::filesystem;

// Builds the Debian package with cpack once for the whole suite, in a new temporary folder, and
// examines it with dpkg-deb, readelf and lintian. The shell commands go through RunCommand, and
// the tests search its text for what should or should not be there. The suite's set-up leaves two
// paths in static pointers, which the tests read and the tear-down frees. The package file must
// exist before a test's body runs.
struct Command {
  std::string output;
  int status = -1;
};

// Standard error is folded into the output, since popen's pipe carries standard output alone. The
// status is the wait status from pclose, not an exit code: on Linux exit code 2 arrives as 512, so
// compare it with 0 or take it through WEXITSTATUS. It stays -1 where no pipe could be opened.
Command RunCommand(const std::string& command) {
  Command result;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      result.output.append(buffer, n);
    }
    result.status = ::pclose(pipe);
  }
  return result;
}

class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the final name over the six X's, so it needs this string's own writable
    // buffer.
    std::string pattern = (fs::temp_directory_path() / "wordgames-package-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = new fs::path(pattern);
    const Command built =
        RunCommand("cd '" + folder_->string() + "' && cpack -G DEB --config '" +
                   WORDGAMES_BUILD_DIR + "/CPackConfig.cmake' -B '" + folder_->string() + "'");
    package_ = new fs::path(*folder_ / ("wordgames_" WORDGAMES_VERSION "_" +
                                        RunCommand("dpkg --print-architecture").output));
    // dpkg ends its answer with a newline, which has to go before the extension is added:
    // "_amd64\n" at the end of the name becomes "_amd64.deb".
    package_->replace_filename(
        package_->filename().string().substr(0, package_->filename().string().find('\n')) + ".deb");
    // Not fatal: the build's output is shown once here, and SetUp then stops each test.
    if (!fs::exists(*package_)) ADD_FAILURE() << built.output;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*folder_, ignored);
    delete folder_;
    delete package_;
  }
  void SetUp() override { ASSERT_TRUE(fs::exists(*package_)) << *package_; }

  static fs::path* folder_;
  static fs::path* package_;
};

fs::path* DebianPackage::folder_ = nullptr;
fs::path* DebianPackage::package_ = nullptr;

// The programs load the terminfo library by name, so no link of theirs names it: the package
// still depends on it, beside the libraries they link.
TEST_F(DebianPackage, DependsOnTheTerminfoLibraryAndTheLinkedOnes) {
  const std::string depends = RunCommand("dpkg-deb -f '" + package_->string() + "' Depends").output;
  for (const char* library : {"libtinfo6", "libc6", "libasound2"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }
}

TEST_F(DebianPackage, HoldsTheProgramsCompressedManualPagesCopyrightAndChangelog) {
  const std::string files = RunCommand("dpkg-deb -c '" + package_->string() + "'").output;
  for (const char* program :
       {"wordgames", "gramlet", "trekfoot", "motorad", "jobsheet", "woo", "blabby"}) {
    // The space before and the newline after pin the whole path at the end of its listing line, so
    // a longer name that contains "woo" does not count.
    EXPECT_NE(files.find(" ./usr/games/" + std::string(program) + "\n"), std::string::npos)
        << program;
    if (std::string(program) != "wordgames") {
      // The listing shows a symbolic link as "name -> target": the other programs share the one
      // page of wordgames.
      EXPECT_NE(
          files.find(" ./usr/share/man/man6/" + std::string(program) + ".6.gz -> wordgames.6.gz\n"),
          std::string::npos)
          << program;
    }
  }
  for (const char* file :
       {" ./usr/share/man/man6/wordgames.6.gz\n", " ./usr/share/doc/wordgames/copyright\n",
        " ./usr/share/doc/wordgames/changelog.gz\n", " ./usr/share/doc/wordgames/README.md\n"}) {
    EXPECT_NE(files.find(file), std::string::npos) << file;
  }
  EXPECT_EQ(files.find(".6\n"), std::string::npos) << "an uncompressed manual page\n" << files;
}

TEST_F(DebianPackage, ProgramsAreStripped) {
  const fs::path tree = *folder_ / "tree";
  ASSERT_EQ(RunCommand("dpkg-deb -x '" + package_->string() + "' '" + tree.string() + "'").status,
            0);
  for (const char* program :
       {"wordgames", "gramlet", "trekfoot", "motorad", "jobsheet", "woo", "blabby"}) {
    const Command sections =
        RunCommand("readelf -S '" + (tree / "usr/games" / program).string() + "'");
    ASSERT_EQ(sections.status, 0) << sections.output;
    // Proves that readelf did list the sections, without which the two absences below would mean
    // nothing.
    EXPECT_NE(sections.output.find(".text"), std::string::npos) << program;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << program;
    EXPECT_EQ(sections.output.find(".debug_info"), std::string::npos) << program;
  }
}

TEST_F(DebianPackage, LintianFindsNoErrors) {
  if (RunCommand("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  // The limit of 0 shows every occurrence of a tag instead of cutting off repeated ones.
  const Command lint = RunCommand("lintian --tag-display-limit 0 '" + package_->string() + "'");
  std::istringstream lines(lint.output);
  for (std::string line; std::getline(lines, line);) {
    // Searching back from position 0 can match at the start of the line alone, so warnings, which
    // begin with "W: ", pass.
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
  // Its exit status is 2 when lintian itself could not check the package.
  EXPECT_LT(WEXITSTATUS(lint.status), 2) << lint.output;
}

}  // namespace
}  // namespace launcher_test
