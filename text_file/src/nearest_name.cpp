/*
 * Measures how many edits lie between a misspelt name and each known one, and words the message
 * about an unknown setting. NearestName keeps the closest name within the limit; UnknownSetting
 * suggests it, or falls back on the caller's list of settings.
 */
#include "text_file/nearest_name.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace text_file {
namespace {

constexpr std::size_t kMostEdits = 2;

// Edits from one to the other, a swap of two neighbours counting as one.
std::size_t Edits(std::string_view a, std::string_view b) {
  // Cell (i, j) holds the edits from the first i letters of `a` to the first j of `b`, so the last
  // cell is the answer.
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> table((a.size() + 1) * columns);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
    return table[i * columns + j];
  };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      // For "wrods" and "words" at i = j = 3, the crossed letters match and the cell becomes at(1,
      // 1) + 1 = 1, where two changes would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::optional<std::string_view> NearestName(std::string_view written,
                                            std::span<const std::string_view> names) {
  // A name far longer or shorter than every known one is no misspelling of them.
  if (written.size() > 64) return std::nullopt;
  std::optional<std::string_view> nearest;
  // Starting one above the limit lets the strict comparison below do two things: refuse three
  // edits or more, and keep the earlier name on a tie.
  std::size_t fewest = kMostEdits + 1;
  for (const std::string_view name : names) {
    const std::size_t edits = Edits(written, name);
    if (edits < fewest) {
      fewest = edits;
      nearest = name;
    }
  }
  return nearest;
}

std::string UnknownSetting(std::string_view written, std::string_view key,
                           std::span<const std::string_view> names, std::string_view known) {
  const std::string unknown = "unknown setting \"" + std::string(written) + ":\"; ";
  if (const auto nearest = NearestName(key, names)) {
    return unknown + "did you mean \"" + std::string(*nearest) + ":\"?";
  }
  return unknown + std::string(known);
}

}  // namespace text_file
