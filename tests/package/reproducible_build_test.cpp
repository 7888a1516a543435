// The programs built twice, in folders of other names, are the same to the byte: the build's
// own executables, and those of a second build made here from a copy of the source, configured
// with the build's own settings. Debian's -ffile-prefix-map is what makes the folders not
// matter; the build-id each executable carries, a hash of all of it, is then the same too.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/listed_programs.hpp"

namespace package_test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPrograms = support::ProgramNames();

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The settings of the build this test belongs to, from its cache ("NAME:TYPE=value").
std::map<std::string, std::string> CacheSettings() {
  std::map<std::string, std::string> settings;
  std::istringstream lines(Contents(fs::path(WORDGAMES_BUILD_DIR) / "CMakeCache.txt"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || line[0] == '/' || colon == std::string::npos ||
        equals == std::string::npos || colon > equals) {
      continue;
    }
    settings[line.substr(0, colon)] = line.substr(equals + 1);
  }
  return settings;
}

int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder of the test's own, removed with what is in it.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-rebuild-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The source without its build folders and version control.
void CopySource(const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(WORDGAMES_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') || name.starts_with("build")) continue;
    fs::copy(entry.path(), to / name, fs::copy_options::recursive);
  }
}

TEST(ReproducibleBuild, AnotherFolderGivesTheSameExecutables) {
  std::map<std::string, std::string> settings = CacheSettings();
  ASSERT_FALSE(settings.empty()) << "no CMakeCache.txt in " << WORDGAMES_BUILD_DIR;
  if (!settings["SANITIZE"].empty() || settings["WORDGAMES_FUZZERS"] == "ON") {
    GTEST_SKIP() << "a sanitizer or fuzzer build, which the package is not";
  }
  if (settings["WORDGAMES_DEBIAN_BUILD_FLAGS"] == "OFF") {
    GTEST_SKIP() << "Debian's build flags, which make the folders not matter, switched off";
  }
  if (std::system("command -v dpkg-buildflags >/dev/null") != 0) {
    GTEST_SKIP() << "no dpkg-buildflags (package dpkg-dev)";
  }
  Folder folder;
  const fs::path source = folder.Path() / "another-source";
  const fs::path build = folder.Path() / "objects";
  CopySource(source);

  std::string configure = "cmake -S '" + source.string() + "' -B '" + build.string() +
                          "' -DWORDGAMES_TESTS=OFF -DWORDGAMES_BENCHMARKS=OFF";
  for (const char* name :
       {"CMAKE_BUILD_TYPE", "CMAKE_CXX_COMPILER", "CMAKE_CXX_FLAGS", "WORDGAMES_STATIC_CXX_RUNTIME",
        "WORDGAMES_WERROR", "WORDGAMES_DEBIAN_BUILD_FLAGS", "WORDGAMES_GAMES_DIR"}) {
    if (settings.contains(name))
      configure += " '-D" + std::string(name) + "=" + settings[name] + "'";
  }
  std::string output;
  ASSERT_EQ(RunCommand(configure, output), 0) << output;
  std::string build_command = "cmake --build '" + build.string() + "' -j 3 --target";
  for (const std::string& program : kPrograms) build_command += std::string(" ") + program;
  ASSERT_EQ(RunCommand(build_command, output), 0) << output;

  for (const std::string& program : kPrograms) {
    const std::string ours = Contents(fs::path(WORDGAMES_BIN_DIR) / program);
    const std::string theirs = Contents(build / "bin" / program);
    ASSERT_FALSE(ours.empty()) << program;
    EXPECT_TRUE(ours == theirs) << program << " differs between " << WORDGAMES_BIN_DIR << " and "
                                << build / "bin";
  }
}

}  // namespace
}  // namespace package_test
