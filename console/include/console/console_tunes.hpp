#pragma once
// Gives a console its tune player. This is the console_sound library: only the programs that
// play melodies link it, and with it the sound device's library.

#include "console/console_runtime.hpp"

namespace console {

// Sound is opened at the first note only; without a sound device melodies are silent.
void InstallTunes(Console& console, TuneTiming timing, bool with_sound);

// For RunProgram: melodies on the sound device at their real pace; WORDGAMES_SOUND=off
// keeps the timing and silences the device.
void WithTunes(Console& console);
// For RunScripted: the same player with no sound.
void WithSilentTunes(Console& console, TuneTiming timing);

}  // namespace console
