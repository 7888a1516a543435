#pragma once
// One entry of the note queue: what the player sounds for a whole number of ticks.

#include <cstdint>

namespace console {

enum class EntryKind : std::uint8_t {
  Note,  // a note or a rest; counted among the notes still to come
  Gap,   // the silence after a note that articulation cuts off; not counted
};

struct NoteEntry {
  EntryKind kind = EntryKind::Note;
  std::uint16_t ticks = 0;
  std::uint16_t divisor =
      0;  // of the tone clock (tune/tone_clock.hpp); 0 sounds nothing (rests, gaps)

  friend bool operator==(const NoteEntry&, const NoteEntry&) = default;
};

}  // namespace console
