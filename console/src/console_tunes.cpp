/*
 * Gives a console its melodies by handing it a factory that builds a tune service from a tick
 * timer, a tone generator and a player. The sound device is used only when sound is wanted and the
 * timing is real; otherwise a silent generator stands in. The player gets hooks back into the
 * console, for pending requests and for polling.
 */
#include "console/console_tunes.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "console/alsa_tone_output.hpp"
#include "console/thread_tick_timer.hpp"
#include "console/tone_generator.hpp"
#include "console/tune_player.hpp"
#include "console/wait_hooks.hpp"

namespace console {
namespace {

class PlayerTunes final : public TuneService {
 public:
  PlayerTunes(Console& console, TuneTiming timing, bool with_sound)
      : console_(console),
        timer_(timing == TuneTiming::Instant ? TickPace::FastForward : TickPace::RealTime),
        // A device paces itself in real time, so instant ticks always go with silence.
        tone_(with_sound && timing == TuneTiming::RealTime
                  ? std::unique_ptr<ToneGenerator>(std::make_unique<AlsaToneOutput>("default"))
                  : std::unique_ptr<ToneGenerator>(std::make_unique<SilentToneGenerator>())),
        player_(*tone_, console.Waker(), timer_),
        hooks_{[this] { return console_.RequestPending(); }, [this] { console_.Poll(); }} {}

  void Play(std::string_view text) override {
    console_.Present();
    player_.PlayTune(text, hooks_);
  }

  void WaitUntilSilent() override {
    // With nothing playing this returns before Present, so the call costs no redraw.
    if (!player_.Running()) return;
    console_.Present();
    player_.WaitUntilSilent(hooks_);
  }

  void Stop() override { player_.Stop(); }

 private:
  Console& console_;
  ThreadTickTimer timer_;
  std::unique_ptr<ToneGenerator> tone_;
  // Declared after the timer and tone it refers to, so it is built after them and destroyed before
  // them.
  TunePlayer player_;
  WaitHooks hooks_;
};

}  // namespace

void WithTunes(Console& console) {
  // A quiet room: the melodies keep their timing, only the sound device hears nothing.
  const char* sound = std::getenv("WORDGAMES_SOUND");
  // Only the exact text "off" silences; unset, empty or "OFF" keeps the sound.
  const bool with_sound = sound == nullptr || std::string_view(sound) != "off";
  InstallTunes(console, TuneTiming::RealTime, with_sound);
}

void WithSilentTunes(Console& console, TuneTiming timing) {
  InstallTunes(console, timing, /*with_sound=*/false);
}

void InstallTunes(Console& console, TuneTiming timing, bool with_sound) {
  // The lambda holds timing and with_sound by reference, so it may be called only until
  // InstallTunes returns.
  console.SetTunes([&](Console& owner) -> std::unique_ptr<TuneService> {
    return std::make_unique<PlayerTunes>(owner, timing, with_sound);
  });
}

}  // namespace console
