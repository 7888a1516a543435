#pragma once
// Whether a melody text plays, for programs that read melodies from a file and tell its
// problems before they play it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace console {

// Where PlayTune would stop with "Illegal function call": the index of the first character
// that the melody cannot go on from (the text's length when it ends too early), or nothing
// when the whole text plays.
std::optional<std::size_t> MelodyProblemAt(std::string_view text);

}  // namespace console
