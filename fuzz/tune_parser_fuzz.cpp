// Random melody texts from random music states: no crash; the only error is "Illegal function
// call"; every entry lasts 1 to 65535 ticks, a gap is silent and follows a tone; the music state
// stays in its ranges; the same text from the same state gives the same entries.
//
// Input: three bytes of music state (octave, articulation and mode; length; tempo), then the
// text.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "errors/run_time_error.hpp"
#include "tune/note_entry.hpp"
#include "tune/tune_parser.hpp"

namespace {

using console::EntryKind;
using console::MusicState;
using console::NoteEntry;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

MusicState ReadState(const std::uint8_t* data) {
  MusicState state;
  state.octave = data[0] % 7;
  state.articulation = static_cast<console::Articulation>(data[0] / 7 % 3);
  state.mode =
      data[0] / 21 % 2 == 0 ? console::TuneMode::Foreground : console::TuneMode::Background;
  state.length = data[1] % 64 + 1;
  state.tempo = 32 + data[2] % 224;
  return state;
}

void RequireInRange(const MusicState& state) {
  Require(state.octave >= 0 && state.octave <= 6);
  Require(state.length >= 1 && state.length <= 64);
  Require(state.tempo >= 32 && state.tempo <= 255);
}

struct Outcome {
  std::vector<NoteEntry> entries;
  MusicState state;
  bool failed = false;
};

Outcome Parse(std::string_view text, MusicState state) {
  Outcome outcome;
  try {
    console::ParseTune(text, state,
                       [&outcome](const NoteEntry& entry) { outcome.entries.push_back(entry); });
  } catch (const console::RunTimeError& error) {
    Require(error.code == console::kIllegalFunctionCall);
    outcome.failed = true;
  }
  outcome.state = state;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const MusicState start = ReadState(data);
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  const Outcome outcome = Parse(text, start);
  RequireInRange(outcome.state);
  for (std::size_t i = 0; i < outcome.entries.size(); ++i) {
    const NoteEntry& entry = outcome.entries[i];
    Require(entry.ticks >= 1);
    if (entry.kind == EntryKind::Gap) {
      Require(entry.divisor == 0);
      Require(i > 0 && outcome.entries[i - 1].kind == EntryKind::Note &&
              outcome.entries[i - 1].divisor != 0);
    }
  }
  const Outcome again = Parse(text, start);
  Require(again.entries == outcome.entries && again.state == outcome.state &&
          again.failed == outcome.failed);
  return 0;
}
