#pragma once
// The known name a misspelt one was most likely meant to be.

#include <optional>
#include <span>
#include <string_view>

namespace text_file {

// The name of `names` fewest edits away from `written` (a letter added, left out, changed, or
// two neighbours swapped), when that is one or two; on a tie the first in `names`.
std::optional<std::string_view> NearestName(std::string_view written,
                                            std::span<const std::string_view> names);

}  // namespace text_file
