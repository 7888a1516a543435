#pragma once
// A problem of a text file at its place, the list of those worth telling, and the form they
// are told in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text_file {

// Lines and columns count from 1; a column counts characters, not bytes. The message is
// UTF-8 and quotes the file's text as the file has it.
struct Problem {
  unsigned line = 1;
  unsigned column = 1;
  std::string message;
  friend bool operator==(const Problem&, const Problem&) = default;
};

// "FILE:LINE:COLUMN: message", the form editors and compilers use.
std::string FormatProblem(std::string_view file, const Problem& problem);
// "FILE:LINE:COLUMN: warning: message": a line that plays, but maybe not as meant.
std::string FormatWarning(std::string_view file, const Problem& warning);

// A file reports this many problems at most; a last one says that more are left out.
inline constexpr std::size_t kMaxProblems = 100;

// The problems that come first in the file, however many there are: a file with thousands of
// mistakes keeps in memory only those that are reported.
class ProblemList {
 public:
  // At a character index of the line: the column is one more.
  void Add(unsigned line, std::size_t index, std::string message) {
    Add({line, static_cast<unsigned>(index + 1), std::move(message)});
  }
  void Add(Problem problem);
  bool Empty() const { return count_ == 0; }

  // In the order of their places in the file; past the limit, a last line says so.
  std::vector<Problem> Take();

 private:
  struct Entry {
    Problem problem;
    std::size_t order = 0;  // problems at one place keep the order they were found in
  };
  static constexpr std::size_t kKept = kMaxProblems + 1;
  static bool Before(const Entry& a, const Entry& b);

  std::vector<Entry> heap_;  // the first kKept, the last of them on top
  std::size_t count_ = 0;
};

}  // namespace text_file
