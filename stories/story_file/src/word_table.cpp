/*
 * Finds words by name through open addressing: `slots_` holds 1 + an index into `words_`, and a
 * search walks on from the slot of the hash until it meets the name or a 0. Growing before the
 * table is more than half full keeps a 0 in reach, which ends the loops in Find and Place, and the
 * size stays a power of two for the masks.
 */
#include "word_table.hpp"

namespace stories {
namespace {

// 64 bits wide on every system, the browser's 32-bit one too.
std::uint64_t Hash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

WordTable::Word* WordTable::Find(std::string_view name) {
  if (slots_.empty()) return nullptr;
  for (std::size_t slot = Hash(name) & (slots_.size() - 1);;
       slot = (slot + 1) & (slots_.size() - 1)) {
    if (slots_[slot] == 0) return nullptr;
    Word& word = words_[slots_[slot] - 1];
    if (Name(word) == name) return &word;
  }
}

void WordTable::Add(std::string_view name, ValueKind type, unsigned line, unsigned column) {
  if ((words_.size() + 1) * 2 > slots_.size()) Grow();
  // This may move the words, so a pointer from an earlier Find does not outlive an Add.
  words_.push_back(Word{static_cast<std::uint32_t>(name.data() - file_.data()), line, column,
                        static_cast<std::uint8_t>(name.size()),
                        static_cast<std::uint8_t>(type == ValueKind::Integer), false, 0});
  Place(static_cast<std::uint32_t>(words_.size()));
}

void WordTable::Place(std::uint32_t index) {
  std::size_t slot = static_cast<std::size_t>(Hash(Name(words_[index - 1])) & (slots_.size() - 1));
  while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
  slots_[slot] = index;
}

void WordTable::Grow() {
  slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
  for (std::uint32_t i = 1; i <= words_.size(); ++i) Place(i);
}

}  // namespace stories
