#pragma once
// How wide a line kept as written is on the screen by its own text alone, without what its
// braces put in: wider than the screen, it goes on on the next row, which the writer is warned
// of. Blanks at its end show nothing and do not count.

#include <cstddef>
#include <string>

#include "text_file/problems.hpp"

namespace text_file {

class KeptWidth {
 public:
  explicit KeptWidth(std::size_t screen_columns) : columns_(screen_columns) {}

  // A character of the line's own text, at index `at` of the line.
  void Add(char c, std::size_t at) {
    if (++written_ == columns_ + 1) beyond_at_ = at;
    if (c != ' ') {
      shown_ = written_;
      if (shown_ > columns_) told_at_ = beyond_at_;
    }
  }

  // "the line is 81 characters wide ..." at its first character beyond the screen, when it is.
  void Warn(unsigned line, ProblemList& warnings) const {
    if (told_at_ == std::string::npos) return;
    warnings.Add(line, told_at_,
                 "the line is " + std::to_string(shown_) +
                     " characters wide without what its braces put in, wider than the " +
                     std::to_string(columns_) + " columns of the screen it is printed on");
  }

 private:
  std::size_t columns_;
  std::size_t written_ = 0;                    // characters so far
  std::size_t shown_ = 0;                      // up to the last one that is not a blank
  std::size_t beyond_at_ = std::string::npos;  // the first beyond the screen
  std::size_t told_at_ = std::string::npos;    // the same, once something shows from there on
};

}  // namespace text_file
