// Melodies in the browser: the tune player's ticks from the page's timers, and its tones from
// the page's WebAudio square wave, scheduled on the audio clock ahead of time (a page timer is
// late by milliseconds and cannot tick at 582.6 Hz; the audio clock is exact).
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "console/console_tunes.hpp"
#include "host/tune_service.hpp"
#include "tune/tick_timer.hpp"
#include "tune/tone_clock.hpp"
#include "tune/tone_generator.hpp"

// JavaScript, which the formatter would take for C++:
// clang-format off
EM_JS(void, wordgames_page_tick_in, (double milliseconds), {
  if (Module.wordgamesTickTimer) clearTimeout(Module.wordgamesTickTimer);
  Module.wordgamesTickTimer = setTimeout(
      function() {
        Module.wordgamesTickTimer = null;
        Module._wordgames_tick();
      },
      milliseconds);
});
EM_JS(void, wordgames_page_tick_cancel, (), {
  if (Module.wordgamesTickTimer) clearTimeout(Module.wordgamesTickTimer);
  Module.wordgamesTickTimer = null;
});
EM_JS(void, wordgames_page_tone_begin, (double milliseconds_to_start), {
  if (Module.wordgamesToneBegin) Module.wordgamesToneBegin(milliseconds_to_start / 1000);
});
EM_JS(void, wordgames_page_tone, (double seconds, double frequency), {
  if (Module.wordgamesTone) Module.wordgamesTone(seconds, frequency);
});
EM_JS(void, wordgames_page_tone_halt, (), {
  if (Module.wordgamesToneHalt) Module.wordgamesToneHalt();
});
// clang-format on

namespace console {
namespace {

double MillisecondsUntil(std::chrono::steady_clock::time_point when) {
  const auto left = when - std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(left).count();
}

double Seconds(std::chrono::nanoseconds offset) {
  return std::chrono::duration<double>(offset).count();
}

// Ticks from the page's timers: each tick the player names is called at its time on the
// steady clock, from a timer callback while the flow sleeps.
class PageTickTimer final : public TickTimer {
 public:
  ~PageTickTimer() override { Stop(); }
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  void Start(TimePoint start, TickFunction on_tick) override {
    start_ = start;
    on_tick_ = std::move(on_tick);
    next_ = 0;
    active = this;
    wordgames_page_tick_in(MillisecondsUntil(start_));
  }
  void Stop() override {
    if (active != this) return;
    active = nullptr;
    wordgames_page_tick_cancel();
  }

  void Tick() {
    const std::optional<std::uint64_t> next = on_tick_(next_);
    if (active != this) return;  // stopped from inside the tick
    if (!next) {
      active = nullptr;
      return;
    }
    next_ = *next;
    wordgames_page_tick_in(MillisecondsUntil(start_ + TickOffset(next_)));
  }

  static inline PageTickTimer* active = nullptr;

 private:
  TimePoint start_;
  TickFunction on_tick_;
  std::uint64_t next_ = 0;
};

// The page's square wave: each change at its tick's time on the audio clock.
class PageToneGenerator final : public ToneGenerator {
 public:
  void Begin(std::chrono::steady_clock::time_point start) override {
    wordgames_page_tone_begin(MillisecondsUntil(start));
  }
  void SetTone(std::uint64_t tick, std::uint16_t divisor) override {
    wordgames_page_tone(Seconds(TickOffset(tick)), DivisorFrequency(divisor));
  }
  void End(std::uint64_t tick) override { wordgames_page_tone(Seconds(TickOffset(tick)), 0.0); }
  void Halt() override { wordgames_page_tone_halt(); }
};

}  // namespace

void WithTunes(Console& console) {
  InstallRoomTunes(console, {.timer = [] { return std::make_unique<PageTickTimer>(); },
                             .tone = [] { return std::make_unique<PageToneGenerator>(); }});
}

}  // namespace console

extern "C" EMSCRIPTEN_KEEPALIVE void wordgames_tick() {
  if (console::PageTickTimer::active != nullptr) console::PageTickTimer::active->Tick();
}
