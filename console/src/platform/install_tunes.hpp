#pragma once
// Gives a console its tune player, with the sound device or silent; WithTunes
// (console/console_tunes.hpp) is the form a program passes to RunProgram.

#include "runtime/console_runtime.hpp"

namespace console {

// Sound is opened at the first note only; without a sound device melodies are silent.
void InstallTunes(Console& console, TuneTiming timing, bool with_sound);

// For RunScripted: the same player with no sound.
void WithSilentTunes(Console& console, TuneTiming timing);

}  // namespace console
