#include "file_commands.hpp"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_kinds.hpp"
#include "own_file.hpp"

namespace launcher {
namespace {

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
}

// The problems, and for `check` the warnings too, in the order of their places in the file.
void SayProblems(const std::string& path, const std::vector<text_file::Problem>& problems,
                 const std::vector<text_file::Problem>& warnings) {
  const auto before = [](const text_file::Problem& a, const text_file::Problem& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  auto warning = warnings.begin();
  for (const text_file::Problem& problem : problems) {
    for (; warning != warnings.end() && before(*warning, problem); ++warning) {
      Say(text_file::FormatWarning(path, *warning));
    }
    Say(text_file::FormatProblem(path, problem));
  }
  for (; warning != warnings.end(); ++warning) Say(text_file::FormatWarning(path, *warning));
}

// Reads and checks one file, reporting its problems (and, unless it is to be played, its
// warnings); the file's exit code, which warnings alone do not change, and its bytes in
// `bytes`.
int CheckOne(const std::string& path, bool play, std::string& bytes) {
  OwnFile file = ReadOwnFile(path);
  if (!file.readable) {
    Say(path + ": cannot be read: " + file.error);
    return kFileUnreadable;
  }
  const FileCheck found = KindOf(path).check(file.bytes);
  SayProblems(path, found.problems, play ? std::vector<text_file::Problem>{} : found.warnings);
  bytes = std::move(file.bytes);
  return found.problems.empty() ? kFilesGood : kFileHasProblems;
}

int Check(int argc, const char* const* argv) {
  if (argc < 3) {
    Say("usage: wordgames check FILE...");
    return kFileUnreadable;
  }
  int result = kFilesGood;
  for (int i = 2; i < argc; ++i) {
    std::string bytes;
    const int code = CheckOne(argv[i], false, bytes);
    if (code > result) result = code;
  }
  return result;
}

int Play(int argc, const char* const* argv) {
  if (argc != 3) {
    Say("usage: wordgames play FILE");
    return kFileUnreadable;
  }
  std::string bytes;
  const int code = CheckOne(argv[2], true, bytes);
  if (code != kFilesGood) return code;
  return KindOf(argv[2]).play(bytes);
}

}  // namespace

std::optional<int> RunFileCommand(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  if (command == "play") return Play(argc, argv);
  if (command == "check") return Check(argc, argv);
  return std::nullopt;
}

}  // namespace launcher
