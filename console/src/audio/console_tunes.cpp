// Melodies on this system: ticks from a thread of their own, tones on the sound device.
#include "console/console_tunes.hpp"
#include "audio/silent_tunes.hpp"

#include <memory>

#include "audio/alsa_tone_output.hpp"
#include "audio/thread_tick_timer.hpp"
#include "host/tune_service.hpp"

namespace console {

void WithTunes(Console& console) {
  InstallRoomTunes(console,
                   {.timer = [] { return std::make_unique<ThreadTickTimer>(TickPace::RealTime); },
                    // Sound is opened at the first note only; without a device it is silence.
                    .tone = [] { return std::make_unique<AlsaToneOutput>("default"); }});
}

void WithSilentTunes(Console& console, TuneTiming timing) {
  const TickPace pace = timing == TuneTiming::Instant ? TickPace::FastForward : TickPace::RealTime;
  InstallTunes(console, {.timer = [pace] { return std::make_unique<ThreadTickTimer>(pace); },
                         .tone = nullptr});
}

}  // namespace console
