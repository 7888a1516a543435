#include "console/melody_check.hpp"

#include "errors/run_time_error.hpp"
#include "tune/tune_parser.hpp"

namespace console {
namespace {

bool Plays(std::string_view text) {
  try {
    MusicState state;
    ParseTune(text, state, [](const NoteEntry&) {});
    return true;
  } catch (const RunTimeError&) {
    return false;
  }
}

}  // namespace

std::optional<std::size_t> MelodyProblemAt(std::string_view text) {
  if (Plays(text)) return std::nullopt;
  // The longest start of the text that plays ends where the melody cannot go on. A start
  // that plays can be followed by one that does not ("O" of "O3"), so every start is tried.
  std::size_t playing = 0;
  for (std::size_t length = 1; length < text.size(); ++length) {
    if (Plays(text.substr(0, length))) playing = length;
  }
  return playing;
}

}  // namespace console
