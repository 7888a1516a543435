// The Debian package built from this build folder: its files (stripped programs, compressed
// manual pages, copyright and changelog), what it depends on, the hardening its programs were
// built with, the C++ runtime built into them, and, where lintian is installed, no lintian
// errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/listed_programs.hpp"

namespace package_test {
namespace {

namespace fs = std::filesystem;

struct Command {
  std::string output;
  int status = -1;
};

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

// The package is built once for all of its tests (the fixture debian_package of
// tests/CMakeLists.txt) into WORDGAMES_PACKAGE_DIR; each test unpacks it in a folder of its own.
class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "wordgames-package-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = new fs::path(pattern);
    std::string architecture = RunCommand("dpkg --print-architecture").output;
    architecture = architecture.substr(0, architecture.find('\n'));
    package_ = new fs::path(fs::path(WORDGAMES_PACKAGE_DIR) /
                            ("wordgames_" WORDGAMES_VERSION "_" + architecture + ".deb"));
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
  for (const std::string& program : support::ProgramNames()) {
    EXPECT_NE(files.find(" ./usr/games/" + std::string(program) + "\n"), std::string::npos)
        << program;
    if (program != "wordgames") {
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
  for (const std::string& program : support::ProgramNames()) {
    const Command sections =
        RunCommand("readelf -S '" + (tree / "usr/games" / program).string() + "'");
    ASSERT_EQ(sections.status, 0) << sections.output;
    EXPECT_NE(sections.output.find(".text"), std::string::npos) << program;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << program;
    EXPECT_EQ(sections.output.find(".debug_info"), std::string::npos) << program;
  }
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Field(const fs::path& package, const std::string& name) {
  std::string value = RunCommand("dpkg-deb -f '" + package.string() + "' " + name).output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// Read by hand rather than with std::regex, which trips g++ 12's uninitialised-use warning
// under the sanitizers.
bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether a line of `text` holds `key` and, after it, `word` standing as a word of its own.
bool LineHoldsWordAfter(const std::string& text, const std::string& key, const std::string& word) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t after = line.find(key);
    if (after == std::string::npos) continue;
    for (std::size_t at = line.find(word, after); at != std::string::npos;
         at = line.find(word, at + 1)) {
      const bool starts = at == 0 || !IsWordCharacter(line[at - 1]);
      const bool ends = at + word.size() == line.size() || !IsWordCharacter(line[at + word.size()]);
      if (starts && ends) return true;
    }
  }
  return false;
}

// Whether the symbol table names a checked (fortified) C library function: __NAME_chk.
bool NamesACheckedFunction(const std::string& symbols) {
  std::istringstream words(symbols);
  for (std::string word; words >> word;) {
    word = word.substr(0, word.find('@'));
    if (word.size() > 6 && word.rfind("__", 0) == 0 && word.ends_with("_chk") &&
        std::all_of(word.begin(), word.end(),
                    [](char c) { return c == '_' || (c >= 'a' && c <= 'z'); })) {
      return true;
    }
  }
  return false;
}

// Whether the field reads "gcc-N (= VERSION)".
bool IsGccBuiltUsing(const std::string& field) {
  if (field.rfind("gcc-", 0) != 0) return false;
  std::size_t at = 4;
  const std::size_t digits = at;
  while (at < field.size() && std::isdigit(static_cast<unsigned char>(field[at]))) ++at;
  if (at == digits || field.compare(at, 4, " (= ") != 0) return false;
  at += 4;
  const std::size_t version = at;
  while (at < field.size() && field[at] != ' ' && field[at] != ')') ++at;
  return at > version && at + 1 == field.size() && field[at] == ')';
}

// Why this build's programs are not built with Debian's flags, or nothing when they ought to be.
std::string WhyNotDebianFlags() {
  const std::string cache = Contents(fs::path(WORDGAMES_BUILD_DIR) / "CMakeCache.txt");
  if (const std::size_t at = cache.find("\nSANITIZE:STRING=");
      at != std::string::npos && at + 17 < cache.size() && cache[at + 17] != '\n') {
    return "a sanitizer build";
  }
  if (cache.find("\nWORDGAMES_FUZZERS:BOOL=ON") != std::string::npos) return "a fuzzer build";
  if (cache.find("\nWORDGAMES_DEBIAN_BUILD_FLAGS:BOOL=OFF") != std::string::npos) {
    return "Debian's build flags switched off";
  }
  if (RunCommand("command -v dpkg-buildflags").status != 0) return "no dpkg-buildflags (dpkg-dev)";
  return "";
}

// A list of package relations, in order of name: CPack puts the ones it is given after those
// dpkg-shlibdeps finds.
std::vector<std::string> Entries(std::string list) {
  while (!list.empty() && list.back() == '\n') list.pop_back();
  std::vector<std::string> entries;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(", ", start), list.size());
    entries.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The list the build states for a build without dpkg-shlibdeps, and the README's, are what
// dpkg-shlibdeps finds in the programs.
TEST_F(DebianPackage, DependsOnWhatTheProgramsLinkAsTheReadmeSays) {
  const std::string depends = Field(*package_, "Depends");
  EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
  const fs::path stated = fs::path(WORDGAMES_BUILD_DIR) / "packaged/depends";
  if (!fs::exists(stated)) GTEST_SKIP() << "a sanitizer build links its runtimes' libraries too";
  EXPECT_EQ(Entries(depends), Entries(Contents(stated))) << "the list in cmake/install.cmake";
  if (depends.find("libstdc++6") == std::string::npos) {
    EXPECT_NE(Contents(fs::path(WORDGAMES_SOURCE_DIR) / "README.md")
                  .find("    Depends: " + depends + "\n"),
              std::string::npos)
        << depends;
  }
}

// Each program as Debian's hardening makes it: a position-independent executable whose
// relocations are read-only and all bound at start, with the stack protector and the
// checked (fortified) forms of the C library's functions.
TEST_F(DebianPackage, ProgramsHaveDebiansHardening) {
  if (const std::string why = WhyNotDebianFlags(); !why.empty()) GTEST_SKIP() << why;
  const fs::path tree = *folder_ / "hardened";
  ASSERT_EQ(RunCommand("dpkg-deb -x '" + package_->string() + "' '" + tree.string() + "'").status,
            0);
  for (const std::string& program : support::ProgramNames()) {
    const std::string path = (tree / "usr/games" / program).string();
    const std::string dynamic = RunCommand("readelf -d '" + path + "'").output;
    EXPECT_NE(dynamic.find("PIE"), std::string::npos) << program << dynamic;
    EXPECT_TRUE(dynamic.find("BIND_NOW") != std::string::npos ||
                LineHoldsWordAfter(dynamic, "FLAGS_1", "NOW"))
        << program << dynamic;
    EXPECT_NE(RunCommand("readelf -lW '" + path + "'").output.find("GNU_RELRO"), std::string::npos)
        << program;
    const std::string symbols = RunCommand("readelf --dyn-syms -W '" + path + "'").output;
    EXPECT_NE(symbols.find(" __stack_chk_fail"), std::string::npos) << program;
    EXPECT_TRUE(NamesACheckedFunction(symbols)) << program;
  }
}

// The C++ runtime built into the programs is named in the control fields and the copyright.
TEST_F(DebianPackage, NamesTheCxxRuntimeBuiltIntoThePrograms) {
  if (Field(*package_, "Depends").find("libstdc++6") != std::string::npos) {
    GTEST_SKIP() << "the programs link the shared C++ runtime";
  }
  const std::string built_using = Field(*package_, "Built-Using");
  EXPECT_TRUE(IsGccBuiltUsing(built_using)) << built_using;
  const std::string copyright = RunCommand("dpkg-deb --fsys-tarfile '" + package_->string() +
                                           "' | tar -xO ./usr/share/doc/wordgames/copyright")
                                    .output;
  for (const std::string& part :
       std::vector<std::string>{"-static-libstdc++", "GNU C++", "libgcc",
                                "GCC Runtime Library Exception", built_using}) {
    EXPECT_NE(copyright.find(part), std::string::npos) << part << "\n" << copyright;
  }
  EXPECT_NE(copyright.find("\n\nFiles: *\n"), std::string::npos) << copyright;
}

TEST_F(DebianPackage, LintianFindsNoErrors) {
  if (RunCommand("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  const Command lint = RunCommand("lintian --tag-display-limit 0 '" + package_->string() + "'");
  std::istringstream lines(lint.output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  }
  // Its exit status is 2 when lintian itself could not check the package.
  EXPECT_LT(WEXITSTATUS(lint.status), 2) << lint.output;
}

}  // namespace
}  // namespace package_test
