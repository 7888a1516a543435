#pragma once
// Whether a melody text plays, for programs that read melodies from a file and tell its
// problems before they play it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Where PlayTune would stop with "Illegal function call", and why, in the player's own terms:
// `at` is the index of the character to point at (a number's first, or the command's letter),
// the message names the command, its number and the range it takes ("octave 7: an octave is 0
// to 6"). Nothing when the whole text plays.
struct MelodyProblem {
  std::size_t at = 0;
  std::string message;
};
std::optional<MelodyProblem> FindMelodyProblem(std::string_view text);

}  // namespace console
