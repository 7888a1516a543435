#pragma once
// Gives a console its tune player on a platform's devices: a tick timer and a tone generator.
// The player, its waits and the quiet room's setting are the same on every platform; each
// platform's WithTunes (console/console_tunes.hpp) names only its devices.

#include <functional>
#include <memory>

#include "runtime/console_runtime.hpp"
#include "tune/tick_timer.hpp"
#include "tune/tone_generator.hpp"

namespace console {

struct TuneDevices {
  std::function<std::unique_ptr<TickTimer>()> timer;
  // Null: silence (a device paces itself in real time, so instant ticks always go with it).
  std::function<std::unique_ptr<ToneGenerator>()> tone;
};

// The devices are made at once, with the player.
void InstallTunes(Console& console, TuneDevices devices);

// As InstallTunes, for a program's run: WORDGAMES_SOUND=off, a quiet room, leaves the tone
// generator out, and the melodies keep their time.
void InstallRoomTunes(Console& console, TuneDevices devices);

}  // namespace console
