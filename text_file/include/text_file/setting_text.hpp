#pragma once
// The blanks, names and values of a line of settings ("title: The School Play"), read the same
// way in every kind of file.

#include <cstddef>
#include <string>
#include <string_view>

#include "text_file/problems.hpp"
#include "text_file/text_lines.hpp"

namespace text_file {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The index of the first character from `at` on that is not a blank.
std::size_t SkipBlanks(std::string_view text, std::size_t at);

std::string_view TrimEnd(std::string_view text);

// Lower case, blanks at the ends dropped and blanks between words made one, as the names of
// settings and steps are compared ("Story  Colors " is "story colors").
std::string Key(std::string_view written);

// ASCII letters in lower case, whatever the locale; as long as `text`.
std::string Lower(std::string_view text);

// A setting's value in the line, blanks around it dropped.
struct SettingValue {
  std::size_t from = 0;  // the index of its first character in the line
  std::string_view text;
};

// The value of a text setting from `value_at` to `end`. A value in double quotes keeps the
// blanks at its ends: the quotes are taken off where a blank stands just inside one of them;
// a value quoted for show, with no such blank, keeps its quotes.
SettingValue ValueOf(std::string_view line, std::size_t value_at,
                     std::size_t end = std::string_view::npos);

// The value as written, quotes and all: of a setting that is a name, a number or a list.
SettingValue PlainValueOf(std::string_view line, std::size_t value_at,
                          std::size_t end = std::string_view::npos);

// A value that starts with a double quote and has no second one after it on its line: said at
// the quote, and true.
bool UnclosedQuote(const TextLine& line, const SettingValue& value, ProblemList& problems);

}  // namespace text_file
