#pragma once
// The checks a setting's value goes through, as a table: each setting names the ones it has.

#include <cstddef>
#include <string_view>

#include "text_file/problems.hpp"
#include "text_file/setting_text.hpp"
#include "text_file/text_lines.hpp"

namespace text_file {

// What a setting refuses, in the order checked: an empty part leaves its check out.
struct ValueRule {
  // Given again: said with the number of the line it was first given on ("a second title; the
  // first is on line ").
  std::string_view twice;
  std::string_view empty;   // said of an empty value ("the title is empty")
  std::string_view tab_in;  // what a tab stands in ("the title": "a tab in the title; ...")
  std::size_t longest = 0;  // the most characters it takes, 0 for any number
  std::string_view noun;    // "title": "the title is 41 characters long; ...
  std::string_view fits;    // ... 40 fit on a row of the menu"
};

enum class ValueCheck {
  Good,
  TooLong,  // said; the value stands, for a reader that goes on with it
  Refused,  // given twice, empty or with a tab: said, and the value is not taken
};

// Checks the value of a setting on `line` by `rule` and says what it finds. `given_on` is the
// line the setting was first given on, 0 before, and is set here.
ValueCheck CheckValue(const ValueRule& rule, const TextLine& line, const SettingValue& value,
                      unsigned& given_on, ProblemList& problems);

// A tab in the line from `from` on: "a tab in WHAT; write blanks instead" at the tab, and true.
bool TabIn(const TextLine& line, std::size_t from, std::string_view what, ProblemList& problems);

}  // namespace text_file
