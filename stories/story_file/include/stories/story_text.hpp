#pragma once
// The text of a story file as the screen will show it: UTF-8 lines turned into code page 437
// bytes, one byte per character, so that a byte's index in a line is its column minus one.

#include <string>
#include <string_view>
#include <vector>

namespace stories {

struct TextLine {
  std::string bytes;  // code page 437; a character the screen cannot show stands as '?'
  unsigned number = 1;
};

struct TextProblem {
  unsigned line = 1;
  unsigned column = 1;
  std::string message;
};

struct DecodedText {
  std::vector<TextLine> lines;
  std::vector<TextProblem> problems;  // at most one for each line
};

// Splits at line feeds (a carriage return before one is dropped) and skips a byte order mark
// at the start. Tabs are kept; every other control character is a problem.
DecodedText DecodeStoryText(std::string_view bytes);

}  // namespace stories
