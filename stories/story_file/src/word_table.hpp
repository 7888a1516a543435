#pragma once
// The words a story file asks for, found by name in constant time, so that a file with
// thousands of names checks as fast as one with a few.

#include <cstdint>
#include <string_view>
#include <vector>

#include "stories/story_script.hpp"

namespace stories {

// A name is kept as its place in the file's bytes: names are ASCII, the same there as on the
// screen.
class WordTable {
 public:
  struct Word {
    std::uint32_t offset = 0;  // of the name in the file
    std::uint32_t line = 0;
    std::uint32_t column = 0;  // 1-based, in characters
    std::uint8_t length = 0;
    std::uint8_t integer = 0;  // asked for by "numbers:"
    bool used = false;
    std::uint32_t unused_line = 0;  // the "unused:" line that says it is not used, or 0
  };

  explicit WordTable(std::string_view file) : file_(file) {}

  std::string_view Name(const Word& word) const { return file_.substr(word.offset, word.length); }
  ValueKind Type(const Word& word) const {
    return word.integer != 0 ? ValueKind::Integer : ValueKind::Text;
  }
  const std::vector<Word>& Words() const { return words_; }

  Word* Find(std::string_view name);

  // `name` lies in the file's bytes.
  void Add(std::string_view name, ValueKind type, unsigned line, unsigned column);

 private:
  void Place(std::uint32_t index);
  void Grow();

  std::string_view file_;
  std::vector<Word> words_;
  std::vector<std::uint32_t> slots_;  // 1 + index of a word, 0 where none is
};

}  // namespace stories
