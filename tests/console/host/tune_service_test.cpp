/*
 * Checks which devices the two install functions ask for under different values of
 * WORDGAMES_SOUND. CountingDevices supplies factories that count their calls, MadeFor installs
 * them on a fresh console and returns the counts, and SoundSetting holds the variable at a value
 * for the length of a test or a case.
 */
#include "host/tune_service.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "runtime/console_runtime.hpp"
#include "support/manual_tick_timer.hpp"
#include "support/null_ports.hpp"
#include "support/recording_tone_generator.hpp"

namespace console {
namespace {

// WORDGAMES_SOUND as a test sets it, and as it was once the test ends.
class SoundSetting {
 public:
  // A null `value` unsets the variable, which is a different case from setting it to "".
  explicit SoundSetting(const char* value) {
    // Copied into a string, since the pointer from getenv may no longer hold once the variable is
    // changed.
    if (const char* old = std::getenv("WORDGAMES_SOUND")) old_ = old;
    if (value != nullptr) {
      ::setenv("WORDGAMES_SOUND", value, 1);
    } else {
      ::unsetenv("WORDGAMES_SOUND");
    }
  }
  ~SoundSetting() {
    if (old_) {
      ::setenv("WORDGAMES_SOUND", old_->c_str(), 1);
    } else {
      ::unsetenv("WORDGAMES_SOUND");
    }
  }

 private:
  std::optional<std::string> old_;
};

struct DevicesMade {
  int timers = 0;
  int tones = 0;
};

// The factories keep a reference to `made`, so it must still exist whenever one of them is called.
TuneDevices CountingDevices(DevicesMade& made) {
  return {.timer =
              [&made] {
                ++made.timers;
                return std::make_unique<support::ManualTickTimer>();
              },
          .tone =
              [&made] {
                ++made.tones;
                return std::make_unique<support::RecordingToneGenerator>();
              }};
}

// The devices a console's tune player was made with, for each reading of the setting.
DevicesMade MadeFor(void (*install)(Console&, TuneDevices)) {
  support::NullPorts ports;
  Console console(ports.Ports(), "probe");
  DevicesMade made;
  install(console, CountingDevices(made));
  console.Tunes().Stop();
  return made;
}

TEST(InstallRoomTunes, TheRoomHearsTheToneGeneratorUnlessSoundIsOff) {
  // Only the exact "off" leaves the tone generator out; an empty value and "OFF" do not.
  const struct {
    const char* setting;
    int tones;
  } cases[] = {{nullptr, 1}, {"on", 1}, {"", 1}, {"off", 0}, {"OFF", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
    // Must come before MadeFor, so that the variable is in place when the tunes are installed.
    const SoundSetting setting(c.setting);
    const DevicesMade made = MadeFor(InstallRoomTunes);
    // The timer is made even with the sound off.
    EXPECT_EQ(made.timers, 1);
    EXPECT_EQ(made.tones, c.tones);
  }
}

TEST(InstallTunes, UsesBothDevicesWhateverTheSetting) {
  const SoundSetting setting("off");
  const DevicesMade made = MadeFor(InstallTunes);
  EXPECT_EQ(made.timers, 1);
  EXPECT_EQ(made.tones, 1);
}

}  // namespace
}  // namespace console
