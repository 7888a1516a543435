#pragma once
// The text of a story or quiz file as the screen will show it: UTF-8 lines turned into code
// page 437 bytes, one byte per character, so that a byte's index in a line is its column minus
// one. Lines are decoded one at a time, so that reading a file holds one line beside its bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text_file/problems.hpp"

namespace text_file {

// Files larger than this are refused before they are read any further.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// The one problem of a file too large to read: `kind` says what the file holds ("a story").
std::optional<Problem> TooLarge(std::string_view bytes, std::string_view kind);

struct TextLine {
  std::string bytes;        // code page 437; a character the screen cannot show stands as '?'
  std::string_view source;  // the line as the file has it
  unsigned number = 1;

  // The bytes of `source` that the characters [from, to) of `bytes` come from. Walks the
  // line from where the last call ended, so asking left to right costs the line once.
  std::string_view SourceOf(std::size_t from, std::size_t to) const;

 private:
  friend class TextLines;
  mutable std::size_t walked_index_ = 0;   // a character of `bytes`...
  mutable std::size_t walked_offset_ = 0;  // ...and where it starts in `source`
};

// The lines of a file: split at line feeds (a carriage return before one is dropped), after a
// byte order mark at the start. A file with carriage returns alone as its line ends (and no
// line feed) is split at those, which is a problem of its own. Tabs are kept; every other
// control character is a problem, as is every character the screen cannot show and every run
// of bytes that is not UTF-8.
class TextLines {
 public:
  TextLines(std::string_view bytes, ProblemList& problems);

  // Decodes the next line into `line` and adds its problems; false after the last line.
  bool Next(TextLine& line);

 private:
  void Decode(std::string_view text, TextLine& line);

  std::string_view rest_;
  ProblemList& problems_;
  char separator_ = '\n';
  unsigned number_ = 0;
  bool done_ = false;
};

// The text as the file has it, for quoting in a message: UTF-8 as written, with control
// characters and bytes that are not UTF-8 written visibly (\t, \x01, \u0085, \xE9).
std::string QuotedSource(std::string_view source);

}  // namespace text_file
