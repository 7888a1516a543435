#pragma once
// Gives a console its tune player.

#include "console/console_runtime.hpp"

namespace console {

enum class TuneTiming {
  RealTime,  // ticks at their real pace
  Instant,   // the same ticks with no real time between them, for tests
};

// Sound is opened at the first note only; without a sound device melodies are silent.
void InstallTunes(Console& console, TuneTiming timing, bool with_sound);

}  // namespace console
