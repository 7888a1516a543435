/*
 * Connects a console to a TunePlayer that runs on a platform's timer and tone generator.
 * Installing hands the console a factory, which builds the service from its own copy of the
 * devices. The hooks passed to the player lead back to the console's pending requests and polling.
 */
#include "host/tune_service.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "tune/tune_player.hpp"
#include "wait/wait_hooks.hpp"

namespace console {
namespace {

class PlayerTunes final : public TuneService {
 public:
  PlayerTunes(Console& console, const TuneDevices& devices)
      : console_(console),
        timer_(devices.timer()),
        tone_(devices.tone
                  ? devices.tone()
                  : std::unique_ptr<ToneGenerator>(std::make_unique<SilentToneGenerator>())),
        player_(*tone_, console.Waker(), *timer_),
        hooks_{[this] { return console_.RequestPending(); }, [this] { console_.Poll(); }} {}

  void Play(std::string_view text) override {
    console_.Present();
    player_.PlayTune(text, hooks_);
  }

  void WaitUntilSilent() override {
    // With nothing playing, this returns without presenting the screen.
    if (!player_.Running()) return;
    console_.Present();
    player_.WaitUntilSilent(hooks_);
  }

  void Stop() override { player_.Stop(); }

 private:
  Console& console_;
  std::unique_ptr<TickTimer> timer_;
  std::unique_ptr<ToneGenerator> tone_;
  // Declared after the timer and tone generator it is built on, so it is destroyed before them.
  TunePlayer player_;
  WaitHooks hooks_;
};

}  // namespace

void InstallTunes(Console& console, TuneDevices devices) {
  console.SetTunes([devices = std::move(devices)](Console& owner) -> std::unique_ptr<TuneService> {
    return std::make_unique<PlayerTunes>(owner, devices);
  });
}

void InstallRoomTunes(Console& console, TuneDevices devices) {
  const char* sound = std::getenv("WORDGAMES_SOUND");
  // Only the exact value "off" silences; the timer factory stays, so ticks continue.
  if (sound != nullptr && std::string_view(sound) == "off") devices.tone = nullptr;
  InstallTunes(console, std::move(devices));
}

}  // namespace console
