#pragma once
// What every fuzz target of a file reader asks of its problems.

#include <cstddef>
#include <string_view>
#include <vector>

#include "text_file/problems.hpp"

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Every problem has a place inside the file and says something. Lines end at line feeds, or at
// carriage returns in a file that has no line feed, as the readers split it.
inline void RequireProblemsInside(std::string_view bytes,
                                  const std::vector<text_file::Problem>& problems) {
  const char end = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == end;
  for (const text_file::Problem& problem : problems) {
    Require(problem.line >= 1 && problem.line <= lines);
    Require(problem.column >= 1 && problem.column <= bytes.size() + 1);
    Require(!problem.message.empty());
  }
}

}  // namespace fuzz
