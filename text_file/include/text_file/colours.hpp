#pragma once
// The sixteen colours of the screen by the names players know them by, and a colour setting
// ("yellow on blue") read with each mistake at its place.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text_file/problems.hpp"
#include "text_file/text_lines.hpp"

namespace text_file {

// A colour by its name or number ("light grey", "gray", "7").
std::optional<int> ColorByName(std::string_view text);

struct Colors {
  int foreground = 7;
  int background = 0;
};

// "FOREGROUND on BACKGROUND" in the line from `from` to `end`, each mistake said at its place;
// nothing when it does not name two colours.
std::optional<Colors> ReadColors(const TextLine& line, std::size_t from, std::size_t end,
                                 ProblemList& problems);

}  // namespace text_file
