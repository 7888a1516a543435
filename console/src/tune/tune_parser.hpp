#pragma once
// Melody text to note queue entries. Pure: the music state goes in and comes out changed, the
// entries go to a sink in the order the text gives them.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tune/note_entry.hpp"

namespace console {

enum class Articulation { Legato, Normal, Staccato };
enum class TuneMode { Foreground, Background };

// Kept from one melody to the next for the whole run; these are the values at program start.
struct MusicState {
  int octave = 4;   // 0 to 6
  int length = 4;   // default length, 1 to 64
  int tempo = 120;  // quarter notes per minute, 32 to 255
  Articulation articulation = Articulation::Normal;
  TuneMode mode = TuneMode::Foreground;

  friend bool operator==(const MusicState&, const MusicState&) = default;
};

// Called for every entry as soon as it is read; it may wait (for room in the queue) or throw.
using EntrySink = std::function<void(const NoteEntry&)>;

// Reads the whole text, giving each entry to `sink` as it is read. Any error in the text throws
// RunTimeError{kIllegalFunctionCall}; the entries before it have been given already. Numbers of
// 256 and above are refused like any other out-of-range argument.
void ParseTune(std::string_view text, MusicState& state, const EntrySink& sink);

// Where and why the text stops with that error: `at` is the index of the character the fault
// is told at (a number's first character, or the command's letter), the message names the
// command and what it takes ("octave 7: an octave is 0 to 6").
struct TuneFault {
  std::size_t at = 0;
  std::string message;
  friend bool operator==(const TuneFault&, const TuneFault&) = default;
};

// Reads the text as ParseTune does, from the state a program starts with, dropping the
// entries: the fault it stops at, or nothing when the whole text plays.
std::optional<TuneFault> FindTuneFault(std::string_view text);

// The same, collecting the entries.
std::vector<NoteEntry> ParseTune(std::string_view text, MusicState& state);

}  // namespace console
