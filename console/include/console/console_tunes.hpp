#pragma once
// A console that plays melodies. This is the console_sound library: only the programs that
// play melodies link it, and with it the sound device's library.

namespace console {

class Console;

// For RunProgram: melodies on the sound device at their real pace; WORDGAMES_SOUND=off
// keeps the timing and silences the device.
void WithTunes(Console& console);

}  // namespace console
