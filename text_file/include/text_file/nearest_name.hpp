#pragma once
// The known name a misspelt one was most likely meant to be.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace text_file {

// The name of `names` fewest edits away from `written` (a letter added, left out, changed, or
// two neighbours swapped), when that is one or two; on a tie the first in `names`.
std::optional<std::string_view> NearestName(std::string_view written,
                                            std::span<const std::string_view> names);

// The names of a table whose entries each have a `key`, in its order.
template <typename Entry, std::size_t N>
std::array<std::string_view, N> KeysOf(const std::array<Entry, N>& table) {
  std::array<std::string_view, N> keys;
  for (std::size_t i = 0; i < N; ++i) keys[i] = table[i].key;
  return keys;
}

// Of a setting `written` as the file has it, `key` as it is compared: "unknown setting
// \"wrods:\"; did you mean \"words:\"?" where a name of `names` is near, and otherwise the
// settings there are (`known`: "the settings are ...").
std::string UnknownSetting(std::string_view written, std::string_view key,
                           std::span<const std::string_view> names, std::string_view known);

}  // namespace text_file
